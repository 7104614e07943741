/*
 * Builds the command panel with fixed positions and keeps its zone list and progress display
 * consistent. The table kZoneViews links list positions to settings: the list is filled from it,
 * zoneView reads it by index and setZoneView searches it. The progress bar and the stop button
 * appear with showProgress, may pass through showStopping, and disappear with hideProgress, which
 * must come before the next run for the stop button to be usable again.
 */
#include "ui/window/command_panel.h"

#include "ui/window/window_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

QPushButton* button(const char* objectName, const QString& text, QRect geometry, QWidget* parent)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(objectName);
    result->setFont(fontOfHeight(windowStyle::commandFontHeight));
    result->setGeometry(geometry);
    // In a dialog, an auto-default button could be pressed by the Enter key.
    result->setAutoDefault(false);
    return result;
}

const QColor kDisabledText(70, 90, 90);

QCheckBox* checkBox(const char* objectName, const QString& text, QPoint place, QWidget* parent)
{
    auto* result = new QCheckBox(text, parent);
    result->setObjectName(objectName);
    result->setFont(fontOfHeight(windowStyle::commandFontHeight));
    result->move(place);
    // Comes after the font is set, because the size is computed from the text in that font.
    result->adjustSize();
    result->setEnabled(false);
    // The style's pale grey of a disabled text fades into the panel's colour.
    QPalette palette = result->palette();
    // Changes the disabled colour group alone, so an enabled box keeps its usual text colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    result->setPalette(palette);
    return result;
}

// The items of ZoneGridBox, in their order.
const std::array<TZoneViewSettings, 5> kZoneViews{{
    {65, false}, {65, true}, {129, false}, {257, false}, {513, false}}};

// The coarsest grid is listed in two views, so its items need a suffix to tell them apart.
QString zoneViewText(const TZoneViewSettings& view)
{
    const QString grid = QStringLiteral("Сетка зон %1 × %1").arg(view.gridSide);
    if (view.gridSide != kZoneGridSide)
        return grid;
    return grid + (view.rasterOnCoarsestGrid ? ", растр" : ", метки");
}

QComboBox* zoneGridBox(QWidget* parent)
{
    auto* result = new QComboBox(parent);
    result->setObjectName("ZoneGridBox");
    result->setFont(fontOfHeight(windowStyle::commandFontHeight));
    // The items must keep the order of kZoneViews, since the index is the only link back to the
    // settings.
    for (const TZoneViewSettings& view : kZoneViews)
        result->addItem(zoneViewText(view));
    result->setGeometry(8, 62, 200, 20);
    result->setToolTip("Число узлов сетки зон на сторону и вид зон: метки или цветной растр запаса");
    return result;
}

}  // namespace

TCommandPanel::TCommandPanel(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("GroupBox1");
    setBackground(*this, windowStyle::aqua);

    Button1 = button("Button1", "Загрузить базы", QRect(8, 8, 92, 25), this);
    CheckBox1 = checkBox("CheckBox1", "Карта высот", QPoint(8, 40), this);

    auto* zones = new QLabel("Зоны", this);
    zones->setFont(fontOfHeight(windowStyle::commandFontHeight, true));
    zones->setGeometry(112, 6, 96, 16);
    zones->setAlignment(Qt::AlignCenter);
    CheckBox2 = checkBox("CheckBox2", "Связи 1-й ст", QPoint(112, 22), this);
    CheckBox3 = checkBox("CheckBox3", "Связи 2-й ст", QPoint(112, 42), this);

    ZoneGridBox = zoneGridBox(this);
    // Unlike currentIndexChanged, activated is not emitted by setCurrentIndex, so setZoneView
    // stays silent.
    connect(ZoneGridBox, &QComboBox::activated, this, &TCommandPanel::zoneViewChosen);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setFont(fontOfHeight(windowStyle::commandFontHeight - 1));
    ProgressBar1->setGeometry(8, 87, 140, 20);
    ProgressBar1->setAlignment(Qt::AlignCenter);
    StopButton = button("StopButton", "Стоп", QRect(152, 85, 56, 24), this);
    StopButton->setToolTip("Прервать загрузку или расчет");
    // Both widgets start hidden, so the first showProgress finds the stop button hidden and sets
    // it up.
    hideProgress();

    Button2 = button("Button2", "Рассчитать", QRect(6, 112, 100, 25), this);
    Button2->setEnabled(false);
    Button4 = button("Button4", "Очистить всё", QRect(110, 112, 100, 25), this);
    setTextColour(*Button4, windowStyle::red);
}

TZoneViewSettings TCommandPanel::zoneView() const
{
    // A combo box without a selection reports -1, which is read as the first item.
    return kZoneViews.at(static_cast<std::size_t>(std::max(0, ZoneGridBox->currentIndex())));
}

void TCommandPanel::setZoneView(const TZoneViewSettings& settings)
{
    // Rasters are the only view of the finer grids, whatever the file says.
    const TZoneViewSettings shown{settings.gridSide,
                                  settings.gridSide == kZoneGridSide && settings.rasterOnCoarsestGrid};
    // A raster flag on a finer grid was dropped above, so {129, true} finds the item {129, false}.
    // A side that is not in the list, such as 100, selects the first item.
    const auto item = std::find(kZoneViews.begin(), kZoneViews.end(), shown);
    ZoneGridBox->setCurrentIndex(item == kZoneViews.end() ? 0 : static_cast<int>(item - kZoneViews.begin()));
}

void TCommandPanel::showProgress(const QString& stage, int done, int total)
{
    // The share done fits the narrow bar whatever the grid; the counts are in the tooltip.
    ProgressBar1->setFormat(total > 0 ? stage + ": %p%" : stage);
    ProgressBar1->setToolTip(total > 0 ? QString("%1: %2 из %3").arg(stage).arg(done).arg(total) : stage);
    // The range goes first because QProgressBar ignores a value outside its current range. With
    // total 0 the range is 0 to 0, which Qt shows as a busy bar.
    ProgressBar1->setRange(0, total);
    ProgressBar1->setValue(done);
    ProgressBar1->setTextVisible(true);
    ProgressBar1->show();
    // The button is reset only when it comes out of hiding. Progress that still arrives after
    // showStopping therefore leaves it disabled with its waiting text. isHidden looks at the
    // button's own state, whereas isVisible would also be false under a hidden parent.
    if (StopButton->isHidden()) {
        StopButton->setText("Стоп");
        StopButton->setEnabled(true);
        StopButton->show();
    }
}

void TCommandPanel::showStopping()
{
    // Lasts until hideProgress hides the button and a later showProgress restores it.
    StopButton->setEnabled(false);
    StopButton->setText("Стоп...");
}

void TCommandPanel::hideProgress()
{
    ProgressBar1->hide();
    // Clears the old value, so the next stage does not start from it.
    ProgressBar1->reset();
    StopButton->hide();
}

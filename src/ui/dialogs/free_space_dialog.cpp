/*
 * Computes free-space loss from a frequency and a distance. Leaving a field runs readInRange,
 * which stores the number or 0, and the button works from these stored numbers rather than from
 * the texts. Zero lies outside both accepted ranges, so it serves as the mark for "no valid
 * input".
 */
#include "ui/dialogs/free_space_dialog.h"

#include "core/number_format.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/link/field_check_line.h"
#include "ui/link/field_text.h"
#include "ui/window/widget_events.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinFrequencyGHz = 0.03;
constexpr double kMaxFrequencyGHz = 1000;
constexpr double kMinDistanceKm = 0.01;
constexpr double kMaxDistanceKm = 1000;
constexpr int kMarginPx = 16;
constexpr int kResultMinWidthPx = 180;
// Beside its text a title bar holds the window icon and three buttons.
constexpr int kTitleBarExtrasPx = 140;

// The width a window needs for its whole title in a bold title-bar font.
int titleBarWidth(const QWidget& window)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarExtrasPx;
}

// Both limits are accepted. A NaN fails the comparisons and is refused.
bool frequencyAccepted(double f) { return f >= kMinFrequencyGHz && f <= kMaxFrequencyGHz; }
bool distanceAccepted(double d) { return d >= kMinDistanceKm && d <= kMaxDistanceKm; }

// Free-space basic transmission loss, dB, for f in GHz and d in km.
double freeSpaceLossDb(double f, double d)
{
    // Both arguments must be positive for the logarithms, which the accepted ranges ensure. At 1
    // GHz and 1 km the loss is 92.442 dB; at 10 GHz and 10 km each logarithm adds 20, giving
    // 132.442, shown as 132.4.
    return 92.442 + 20 * std::log10(f) + 20 * std::log10(d);
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form4");
    setWindowTitle("Ослабление в свободном пространстве");

    // The tool tips are also the range texts that the check line receives, so they must be changed
    // together with the limits above.
    Edit1 = numberField("Edit1", "0000.000000", this, "от 0.03 до 1000 ГГц");
    Edit2 = numberField("Edit2", "0000.000000", this, "от 0.01 до 1000 км");
    Button1 = new QPushButton("Расчет", this);
    Button1->setObjectName("Button1");
    // Otherwise QDialog would let Enter in a field press this button.
    Button1->setAutoDefault(false);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    // Needs the window title set above. The layout's fixed size follows its contents, so this
    // label is what makes the window wide enough for the title; the two side margins are
    // subtracted as the layout adds them again.
    Label3->setMinimumWidth(std::max(kResultMinWidthPx, titleBarWidth(*this) - 2 * kMarginPx));
    QFont resultFont = Label3->font();
    resultFont.setPixelSize(24);
    resultFont.setBold(true);
    Label3->setFont(resultFont);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(kMarginPx, kMarginPx, kMarginPx, kMarginPx);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(10);
    layout->addWidget(namedLabel("Label1", "Частота, ГГц", this), 0, 0);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(namedLabel("Label2", "Расстояние, км", this), 1, 0);
    layout->addWidget(Edit2, 1, 1);
    layout->addWidget(Button1, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(Label3, 3, 0, 1, 2);
    checkLine_ = new TFieldCheckLine(this);
    layout->addWidget(checkLine_, 4, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onFocusExit(*Edit1, [this] { Edit1Exit(); });
    onFocusExit(*Edit2, [this] { Edit2Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm4::Edit1Exit()
{
    frequencyGHz_ = readInRange(*Edit1, "Поле «Частота, ГГц»", frequencyAccepted, Edit1->toolTip());
}

void TForm4::Edit2Exit()
{
    distanceKm_ = readInRange(*Edit2, "Поле «Расстояние, км»", distanceAccepted, Edit2->toolTip());
}

// The field's number when it is one and accepted; otherwise 0 (no result), the
// field keeps its text and the check line says why.
double TForm4::readInRange(QLineEdit& edit, const QString& field, bool (*inRange)(double), const QString& range)
{
    const std::optional<double> value = checkLine_->read(edit, field);
    // The range is checked only when the text was a number, so one entry gives one message.
    if (value && checkLine_->checkRange(edit, field, inRange(*value), range))
        return *value;
    Label3->clear();
    return 0;
}

void TForm4::Button1Click()
{
    // Also covers a click before both fields have been filled in, when a stored number is still 0.
    if (!frequencyAccepted(frequencyGHz_) || !distanceAccepted(distanceKm_)) {
        Label3->clear();
        return;
    }
    Label3->setText(fieldText(formatFixed(freeSpaceLossDb(frequencyGHz_, distanceKm_), 1)) + " дБ");
}

/*
 * Edits one station's antenna in a form and previews the chosen pattern as a polar plot.
 * setAntenna loads the fields, and showPattern rebuilds the plot, the file's gain and the gain
 * warning when the kind or the file changes. okClick parses the fields through readFields, tries
 * the pattern once more and only then replaces antenna_, so a caller sees either the antenna
 * passed in or a complete new one. The station's gain is input only: it shapes the F.699 preview
 * and is compared with the file's gain.
 */
#include "ui/dialogs/antenna_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "antenna/antenna_settings_text.h"
#include "antenna/f699_pattern.h"
#include "antenna/msi_pattern.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "ui/window/dialog_service.h"

namespace {

constexpr double kPictureRangeDb = 40;
constexpr double kRingStepDb = 10;
constexpr int kLabelFontPx = 10;

struct TCutStyle {
    QColor colour;
    const char* name;
};
const TCutStyle kHorizontalCut{Qt::red, "горизонтальная"};
const TCutStyle kVerticalCut{Qt::blue, "вертикальная"};

// The rings every 10 dB below boresight, each labelled at its top right.
void drawRings(QPainter& painter, QPointF centre, double radius)
{
    painter.setPen(Qt::lightGray);
    for (double db = 0; db < kPictureRangeDb; db += kRingStepDb) {
        // Linear in dB: 0, 10, 20 and 30 dB give 1, 0.75, 0.5 and 0.25 of the radius; the loop
        // stops before 40, where the ring would shrink to a point.
        const double r = radius * (1 - db / kPictureRangeDb);
        painter.setPen(Qt::lightGray);
        painter.drawEllipse(centre, r, r);
        // The label sits where the 45-degree line crosses the ring, whose x and y offsets are both
        // r/√2, moved 2 pixels each way.
        const double diagonal = r / std::numbers::sqrt2;
        painter.setPen(Qt::darkGray);
        painter.drawText(QPointF(centre.x() + diagonal + 2, centre.y() - diagonal - 2),
                         QString::fromUtf8(db == 0 ? "0 дБ" : "−%1").arg(db));
    }
}

// The two cuts' colours and names in the top left corner.
void drawLegend(QPainter& painter)
{
    const QFontMetrics metrics(painter.font());
    int y = metrics.height();
    for (const TCutStyle& cut : {kHorizontalCut, kVerticalCut}) {
        painter.setPen(QPen(cut.colour, 2));
        painter.drawLine(QPointF(4, y - metrics.ascent() / 2.0), QPointF(20, y - metrics.ascent() / 2.0));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(24, y), QString::fromUtf8(cut.name));
        y += metrics.height();
    }
}

QString fromStd(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

TPatternPolarView::TPatternPolarView(QWidget* parent) : QWidget(parent) { setMinimumSize(200, 200); }

void TPatternPolarView::setCuts(std::optional<TPatternCuts> cuts)
{
    cuts_ = std::move(cuts);
    update();
}

void TPatternPolarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(kLabelFontPx);
    painter.setFont(font);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0 - 4;
    drawRings(painter, centre, radius);
    if (!cuts_)
        return;
    drawLegend(painter);
    // The index counts degrees clockwise from straight up: the sine goes to x, and the cosine is
    // subtracted because y grows downwards on the screen. Index 90 therefore points right.
    const auto drawCut = [&](const std::array<double, kPatternCutDegrees>& cut, const QColor& colour) {
        QPainterPath path;
        // One step past the last index wraps round to index 0 and closes the curve.
        for (int deg = 0; deg <= kPatternCutDegrees; ++deg) {
            const double attenuation = cut[static_cast<std::size_t>(deg % kPatternCutDegrees)];
            // 10 dB lies at 0.75 of the radius; 55 dB would give -0.375, which without the clamp
            // would be plotted on the opposite side of the centre.
            const double r = radius * std::max(0.0, 1 - attenuation / kPictureRangeDb);
            const double a = deg * std::numbers::pi / 180;
            const QPointF p(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a));
            deg == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        painter.setPen(QPen(colour, 1.5));
        painter.drawPath(path);
    };
    drawCut(cuts_->horizontalDb, kHorizontalCut.colour);
    drawCut(cuts_->verticalDb, kVerticalCut.colour);
}

TAntennaDialog::TAntennaDialog(TDialogService& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), kind_(new QComboBox(this)), file_(new QLineEdit(this)),
      azimuth_(new QLineEdit(this)), tilt_(new QLineEdit(this)), fileGain_(new QLabel(this)),
      gainWarning_(new QLabel(this)), picture_(new TPatternPolarView(this))
{
    setObjectName("AntennaDialog");
    kind_->setObjectName("PatternKind");
    // The item order must follow the numeric values of TPatternKind, because setAntenna,
    // readFields, showPattern and chooseFileClick cast between the index and the enum.
    kind_->addItems({"Нет (ненаправленная)", "МСЭ-R F.699", "Файл MSI/Planet"});
    file_->setObjectName("PatternFile");
    azimuth_->setObjectName("AntennaAzimuth");
    tilt_->setObjectName("AntennaTilt");
    fileGain_->setObjectName("PatternFileGain");
    gainWarning_->setObjectName("PatternGainWarning");
    gainWarning_->setWordWrap(true);
    gainWarning_->setStyleSheet("color: #b00000");
    gainWarning_->hide();
    picture_->setObjectName("PatternPicture");
    auto* chooseFile = new QPushButton("Файл…", this);
    chooseFile->setObjectName("ChoosePatternFile");
    auto* ok = new QPushButton("Готово", this);
    ok->setObjectName("AntennaOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Отмена", this);
    cancel->setObjectName("AntennaCancel");

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_);
    fileRow->addWidget(chooseFile);
    auto* form = new QFormLayout;
    form->addRow("Диаграмма", kind_);
    form->addRow("Файл", fileRow);
    form->addRow("Усиление в файле, дБи", fileGain_);
    form->addRow("Азимут, гр. (пусто: на другую станцию)", azimuth_);
    form->addRow("Наклон вниз, гр. (пусто: на другую станцию)", tilt_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gainWarning_);
    layout->addWidget(picture_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TAntennaDialog::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chooseFile, &QPushButton::clicked, this, &TAntennaDialog::chooseFileClick);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { showPattern(); });
    // editingFinished comes on Enter or loss of focus, so a path being typed is not read at every
    // keystroke. setText does not emit it, so code that sets the path calls showPattern itself.
    connect(file_, &QLineEdit::editingFinished, this, [this] { showPattern(); });
}

void TAntennaDialog::setAntenna(int station, const TStationAntenna& antenna, double gainDbi)
{
    setWindowTitle("Антенны станции " + QString::number(station));
    antenna_ = antenna;
    // Stored before the combo box is touched: a changed index runs showPattern at once, and that
    // uses gainDbi_.
    gainDbi_ = gainDbi;
    kind_->setCurrentIndex(static_cast<int>(antenna.kind));
    file_->setText(fromStd(antenna.patternFile));
    azimuth_->setText(fromStd(angleText(antenna.azimuthDeg)));
    tilt_->setText(fromStd(angleText(antenna.downtiltDeg)));
    // Needed even after the index signal, which fires only on a change and comes before the new
    // path is in file_.
    showPattern();
}

TStationAntenna TAntennaDialog::readFields() const
{
    TStationAntenna a;
    a.kind = static_cast<TPatternKind>(kind_->currentIndex());
    // A path left in the field under another kind is dropped, not stored.
    if (a.kind == TPatternKind::file)
        a.patternFile = file_->text().trimmed().toStdString();
    try {
        a.azimuthDeg = azimuthFromText(azimuth_->text().toStdString());
    } catch (const TavError& e) {
        // The prefix tells the user which angle was refused; azimuth is parsed first, so when both
        // are bad only it is reported.
        throw TavError(std::string("Азимут антенны: ") + e.what() + ".");
    }
    try {
        a.downtiltDeg = downtiltFromText(tilt_->text().toStdString());
    } catch (const TavError& e) {
        throw TavError(std::string("Наклон антенны: ") + e.what() + ".");
    }
    return a;
}

// The picture and the file's gain of the pattern chosen; a pattern that cannot
// be built shows nothing (okClick says why).
void TAntennaDialog::showPattern()
{
    // Everything is cleared first so that a failure below cannot leave the previous pattern's
    // picture, gain or warning on show.
    fileGain_->clear();
    showFileGain(std::nullopt);
    picture_->setCuts(std::nullopt);
    try {
        const auto kind = static_cast<TPatternKind>(kind_->currentIndex());
        if (kind == TPatternKind::f699)
            picture_->setCuts(f699Cuts(f699Antenna(gainDbi_)));
        // An empty path is not treated as an error while the user is still choosing; the preview
        // just stays blank.
        if (kind == TPatternKind::file && !file_->text().trimmed().isEmpty()) {
            const TMsiPattern pattern = readMsiPatternFile(file_->text().trimmed().toStdString());
            picture_->setCuts(pattern.cuts);
            fileGain_->setText(pattern.gainDbi ? fromStd(formatGeneral(*pattern.gainDbi)) : "не указано");
            showFileGain(pattern.gainDbi);
        }
    } catch (const TavError&) {
        fileGain_->setText("—");
    }
}

void TAntennaDialog::showFileGain(const std::optional<double>& fileGainDbi)
{
    // Strictly greater: 17.5 dBi in the file against 17 at the station gives no warning, 18
    // against 17 warns of 1 dB. A file that states no gain gives no warning either.
    const bool differs = fileGainDbi && std::abs(*fileGainDbi - gainDbi_) > kPatternGainToleranceDb;
    gainWarning_->setVisible(differs);
    if (!differs) {
        gainWarning_->clear();
        return;
    }
    gainWarning_->setText(QString::fromUtf8("Усиление в файле (%1 дБи) отличается от усиления станции (%2 дБи) на "
                                            "%3 дБ. В расчёте участвует усиление станции, из файла — только форма "
                                            "диаграммы: проверьте поле усиления или файл.")
                              .arg(fromStd(formatGeneral(*fileGainDbi)), fromStd(formatGeneral(gainDbi_)),
                                   fromStd(formatFixed(std::abs(*fileGainDbi - gainDbi_), 1))));
}

void TAntennaDialog::chooseFileClick()
{
    if (const std::optional<QString> chosen = dialogs_.askOpenFile("MSI|*.msi *.pln *.txt *", "")) {
        file_->setText(*chosen);
        kind_->setCurrentIndex(static_cast<int>(TPatternKind::file));
        // If the kind was already a file, setting the index sends no signal, so the new path is
        // shown by this call.
        showPattern();
    }
}

void TAntennaDialog::okClick()
{
    try {
        const TStationAntenna read = readFields();
        // The pattern is read or built only to see whether it throws; the result is discarded,
        // since readFields keeps just the path.
        if (read.kind == TPatternKind::file)
            readMsiPatternFile(read.patternFile);
        if (read.kind == TPatternKind::f699)
            f699Antenna(gainDbi_);
        antenna_ = read;
    } catch (const TavError& e) {
        dialogs_.showError(QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

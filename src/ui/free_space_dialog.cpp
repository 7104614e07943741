/*
 * Calculates a loss in dB from two typed numbers. Leaving a field parses its text into
 * frequencyGHz_ or distanceKm_, and the button works from those two members, never from the text
 * itself. A field's exit handler therefore has to run before Button1Click for a new number to
 * count. A member holding 0 means "no usable value", since 0 lies below both lower limits.
 */
#include "ui/free_space_dialog.h"

#include "core/number_format.h"
#include "ui/field_text.h"
#include "ui/widget_events.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

constexpr double kMinFrequencyGHz = 0.03;
constexpr double kMaxFrequencyGHz = 1000;
constexpr double kMinDistanceKm = 0.01;
constexpr double kMaxDistanceKm = 1000;

// Both limits are inclusive, and NaN fails the comparisons. The positive lower limits also keep
// the log10 arguments above zero.
bool frequencyAccepted(double f) { return f >= kMinFrequencyGHz && f <= kMaxFrequencyGHz; }
bool distanceAccepted(double d) { return d >= kMinDistanceKm && d <= kMaxDistanceKm; }

// Free-space basic transmission loss, dB, for f in GHz and d in km.
double freeSpaceLossDb(double f, double d)
{
    // The constant fits only GHz and km. For 10 GHz and 10 km: 92.442 + 20 + 20 = 132.442, shown
    // as 132.4.
    return 92.442 + 20 * std::log10(f) + 20 * std::log10(d);
}

QLabel* captionLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLineEdit* numberEdit(const QString& objectName, const QString& hint, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setToolTip(hint);
    // The sample text sets only the width; it does not limit what can be typed.
    setWidthForText(*edit, "0000.000000");
    return edit;
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form4");
    setWindowTitle("Ослабление в свободном пространстве");

    Edit1 = numberEdit("Edit1", "от 0.03 до 1000 ГГц", this);
    Edit2 = numberEdit("Edit2", "от 0.01 до 1000 км", this);
    Button1 = new QPushButton("Расчет", this);
    Button1->setObjectName("Button1");
    // With auto-default on, Enter in a field would click the button while the field still had
    // focus, before its exit handler stored the number.
    Button1->setAutoDefault(false);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setMinimumWidth(180);
    QFont resultFont = Label3->font();
    resultFont.setPixelSize(24);
    resultFont.setBold(true);
    Label3->setFont(resultFont);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(10);
    layout->addWidget(captionLabel("Label1", "Частота, ГГц", this), 0, 0);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(captionLabel("Label2", "Расстояние, км", this), 1, 0);
    layout->addWidget(Edit2, 1, 1);
    layout->addWidget(Button1, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->addWidget(Label3, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onFocusExit(*Edit1, [this] { Edit1Exit(); });
    onFocusExit(*Edit2, [this] { Edit2Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm4::Edit1Exit()
{
    frequencyGHz_ = fieldNumber(*Edit1);
    if (!frequencyAccepted(frequencyGHz_)) {
        // Typing 0.02 ends here: it is below 0.03, so 0 is stored and Button1Click will refuse to
        // calculate. Text that is not a number reads as 0 and takes the same path. The old result
        // goes too, as its input no longer exists.
        frequencyGHz_ = 0;
        Edit1->clear();
        Label3->clear();
    }
}

void TForm4::Edit2Exit()
{
    distanceKm_ = fieldNumber(*Edit2);
    if (!distanceAccepted(distanceKm_)) {
        distanceKm_ = 0;
        Edit2->clear();
        Label3->clear();
    }
}

void TForm4::Button1Click()
{
    // Both members start at 0, so a click before the fields are filled in just leaves the result
    // empty.
    if (!frequencyAccepted(frequencyGHz_) || !distanceAccepted(distanceKm_)) {
        Label3->clear();
        return;
    }
    Label3->setText(fieldText(formatFixed(freeSpaceLossDb(frequencyGHz_, distanceKm_), 1)) + " дБ");
}

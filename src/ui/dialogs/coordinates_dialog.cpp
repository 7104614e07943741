#include "ui/dialogs/coordinates_dialog.h"

#include "core/number_format.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/link/field_check_line.h"
#include "ui/link/field_text.h"
#include "ui/window/widget_events.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <utility>

namespace {

QLabel* captionLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    return namedLabel(objectName, text, parent, Qt::AlignHCenter | Qt::AlignBottom);
}

QPushButton* arrowButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

struct TDegreesMinutesSeconds {
    double degrees, minutes, seconds;
};

// Whole degrees and minutes and the seconds, all with the sign of the
// decimal, counted in whole nanoseconds of arc: a decimal like 57.7 is not
// exact in binary, and subtracting the parts in degrees would leave its
// error (1e-11 s) in the seconds. A nanosecond of arc is 0.03 mm on the
// ground, far below the 15 digits a decimal field holds.
TDegreesMinutesSeconds degreesMinutesSeconds(double decimal)
{
    constexpr long long kPerSecond = 1'000'000'000;
    constexpr long long kPerMinute = 60 * kPerSecond;
    constexpr long long kPerDegree = 60 * kPerMinute;
    // Beyond this the count of nanoseconds leaves the 64-bit range; no
    // coordinate comes near it, the plain arithmetic serves.
    constexpr double kLargestCountedDeg = 2e6;
    if (!(std::fabs(decimal) < kLargestCountedDeg)) {
        const double degrees = std::trunc(decimal);
        const double minutes = std::trunc((decimal - degrees) * 60);
        return {degrees, minutes, (decimal - degrees - minutes / 60) * 3600};
    }
    const double sign = decimal < 0 ? -1.0 : 1.0;
    const long long total = std::llround(std::fabs(decimal) * double(kPerDegree));
    return {sign * double(total / kPerDegree), sign * double(total % kPerDegree / kPerMinute),
            sign * double(total % kPerMinute) / double(kPerSecond)};
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form5");
    setWindowTitle("Пересчет координат");

    // Each wide enough for the longest number the converter writes into it.
    Edit1 = numberField("Edit1", "-0000", this);
    Edit2 = numberField("Edit2", "-000", this);
    Edit3 = numberField("Edit3", "-00.0000000000000", this);
    Edit4 = numberField("Edit4", "-000.000000000000", this);
    Button1 = arrowButton("Button1", "-->", this);
    Button2 = arrowButton("Button2", "<--", this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(8);
    layout->addWidget(captionLabel("Label1", "град", this), 0, 0);
    layout->addWidget(captionLabel("Label2", "мин", this), 0, 1);
    layout->addWidget(captionLabel("Label3", "сек", this), 0, 2);
    layout->addWidget(captionLabel("Label4", "десятичная дробь", this), 0, 4);
    layout->addWidget(Edit1, 1, 0);
    layout->addWidget(Edit2, 1, 1);
    layout->addWidget(Edit3, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 1, 3, 2, 1);
    layout->addWidget(Edit4, 1, 4);
    auto* note = new QLabel("Для з.д. и ю.ш. изменить знак дроби на '-'.", this);
    note->setObjectName("Label5");
    layout->addWidget(note, 3, 0, 1, 5);
    checkLine_ = new TFieldCheckLine(this);
    layout->addWidget(checkLine_, 4, 0, 1, 5);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onFocusExit(*Edit1, [this] { Edit1Exit(); });
    onFocusExit(*Edit2, [this] { Edit2Exit(); });
    onFocusExit(*Edit3, [this] { Edit3Exit(); });
    onFocusExit(*Edit4, [this] { Edit4Exit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TForm5::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TForm5::FormActivate()
{
    degrees_ = 0;
    minutes_ = 0;
    seconds_ = 0;
    decimal_ = 0;
}

void TForm5::Edit1Exit() { readField(*Edit1, "Поле «град»", degrees_); }
void TForm5::Edit2Exit() { readField(*Edit2, "Поле «мин»", minutes_); }
void TForm5::Edit3Exit() { readField(*Edit3, "Поле «сек»", seconds_); }
void TForm5::Edit4Exit() { readField(*Edit4, "Поле «десятичная дробь»", decimal_); }

// A refused text leaves the stored number as it was.
bool TForm5::readField(QLineEdit& edit, const QString& field, double& value)
{
    const std::optional<double> typed = checkLine_->read(edit, field);
    if (typed)
        value = *typed;
    return typed.has_value();
}

// Nothing is converted while one of the fields it reads is refused.
void TForm5::Button1Click()
{
    if (isMarkedRejected(*Edit1) || isMarkedRejected(*Edit2) || isMarkedRejected(*Edit3))
        return;
    decimal_ = degrees_ + minutes_ / 60 + seconds_ / 3600;
    Edit4->setText(fieldText(formatGeneral(decimal_)));
    checkLine_->accept(*Edit4);
}

void TForm5::Button2Click()
{
    if (!readField(*Edit4, "Поле «десятичная дробь»", decimal_))
        return;
    const TDegreesMinutesSeconds parts = degreesMinutesSeconds(decimal_);
    degrees_ = parts.degrees;
    minutes_ = parts.minutes;
    seconds_ = parts.seconds;
    for (auto [edit, value] : {std::pair{Edit1, degrees_}, std::pair{Edit2, minutes_}, std::pair{Edit3, seconds_}}) {
        edit->setText(fieldText(formatGeneral(value)));
        checkLine_->accept(*edit);
    }
}

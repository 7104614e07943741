/*
 * Converts one power level between dBm, milliwatts, dBW, watts and microvolts, each shown in its
 * own field. Leaving a field runs its exit handler, which turns the field's number into dBm and
 * passes it to convertFrom; that computes the five stored values from the dBm figure alone, and
 * showAllBut writes four of them back as text. The handlers read the text on screen, not the
 * stored values, so the rounding shown in a field counts when that field is left next.
 */
#include "ui/decibel_dialog.h"

#include "core/number_format.h"
#include "ui/field_text.h"
#include "ui/widget_events.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <numbers>

namespace {

// The voltage is the one a 50-ohm load sees: U[µV] = sqrt(P[W] * 50) * 1e6, and
// 20 lg(U·√2) - 110 gives the power back in dBm.
double dbmFromMicrovolts(double u) { return 20 * std::log10(u * std::numbers::sqrt2) - 110; }
// Subtracting 30 turns dBm into dBW; the 7 joins the 1e6 with the root of 50 ohms taken as 100/2,
// and the root of that 2 is divided out. 0 dBm gives 10^5.5 / 1.41421 = 223606.8 µV.
double microvoltsFromDbm(double p) { return std::pow(10, (p - 30) / 20 + 7) / std::numbers::sqrt2; }

// Fixed forms of the converter: whole dB with up to 6 integer digits, microvolts
// with up to 8; beyond that the same precision in scientific notation.
constexpr int kDecibelPrecision = 6;
constexpr int kMicrovoltPrecision = 8;
// Milliwatts and watts: four significant digits, at least two exponent digits.
QString powerText(double value) { return fieldText(formatScientific(value, 4, 2)); }
QString decibelText(double value) { return fieldText(formatFixedOrScientific(value, 0, kDecibelPrecision)); }

QLineEdit* unitEdit(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    setWidthForText(*edit, "-0.0000000E+00");
    return edit;
}

}  // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form6");
    setWindowTitle("Децибелы");

    Edit1 = unitEdit("Edit1", this);
    Edit2 = unitEdit("Edit2", this);
    Edit3 = unitEdit("Edit3", this);
    Edit4 = unitEdit("Edit4", this);
    Edit5 = unitEdit("Edit5", this);

    // The order must match the captions below, since one index pairs a field with its caption.
    const std::array<QLineEdit*, 5> edits{Edit1, Edit2, Edit3, Edit4, Edit5};
    const std::array<QString, 5> captions{"дБм (dBm)", "мВт (mW)", "дБВт (dBW)", "Вт (W)", "мкВ (mkV)"};
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(10);
    for (int column = 0; column < 5; ++column) {
        auto* label = new QLabel(captions[column], this);
        label->setObjectName(QStringLiteral("Label%1").arg(column + 1));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        layout->addWidget(label, 0, column);
        layout->addWidget(edits[column], 1, column);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onFocusExit(*Edit1, [this] { Edit1Exit(); });
    onFocusExit(*Edit2, [this] { Edit2Exit(); });
    onFocusExit(*Edit3, [this] { Edit3Exit(); });
    onFocusExit(*Edit4, [this] { Edit4Exit(); });
    onFocusExit(*Edit5, [this] { Edit5Exit(); });
}

void TForm6::Edit1Exit()
{
    const double value = fieldNumber(*Edit1);
    if (value > -1000000)
        convertFrom(TUnit::dBm, value);
}

void TForm6::Edit2Exit()
{
    const double value = fieldNumber(*Edit2);
    // The logarithm needs a number above 0: 100 mW gives 20 dBm, while 0 or less leaves the fields
    // as they were.
    if (value > 0)
        convertFrom(TUnit::mW, 10 * std::log10(value));
}

void TForm6::Edit3Exit()
{
    const double value = fieldNumber(*Edit3);
    if (value > -1000)
        convertFrom(TUnit::dBW, value + 30);
}

void TForm6::Edit4Exit()
{
    const double value = fieldNumber(*Edit4);
    // 1 W is 0 dBW, so 30 is added to reach dBm.
    if (value > 0)
        convertFrom(TUnit::W, 10 * std::log10(value) + 30);
}

void TForm6::Edit5Exit()
{
    const double value = fieldNumber(*Edit5);
    if (value > 0)
        convertFrom(TUnit::uV, dbmFromMicrovolts(value));
}

void TForm6::convertFrom(TUnit left, double dbm)
{
    powerDbm_ = dbm;
    powerMw_ = std::pow(10, dbm / 10);
    powerDbw_ = dbm - 30;
    powerW_ = std::pow(10, (dbm - 30) / 10);
    voltageUv_ = microvoltsFromDbm(dbm);
    showAllBut(left);
}

void TForm6::showAllBut(TUnit left)
{
    // The field just left keeps the user's own text: 2.5 typed as dBm would otherwise be rewritten
    // without its decimals.
    if (left != TUnit::dBm)
        Edit1->setText(decibelText(powerDbm_));
    if (left != TUnit::mW)
        Edit2->setText(powerText(powerMw_));
    if (left != TUnit::dBW)
        Edit3->setText(decibelText(powerDbw_));
    if (left != TUnit::W)
        Edit4->setText(powerText(powerW_));
    if (left != TUnit::uV) {
        // Whole microvolts beside a level typed in dBm, hundredths otherwise.
        const int decimals = left == TUnit::dBm ? 0 : 2;
        Edit5->setText(fieldText(formatFixedOrScientific(voltageUv_, decimals, kMicrovoltPrecision)));
    }
}

#include "ui/dialogs/decibel_dialog.h"

#include "core/number_format.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/link/field_check_line.h"
#include "ui/link/field_text.h"
#include "ui/window/widget_events.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <numbers>

namespace {

// The voltage is the one a 50-ohm load sees: U[µV] = sqrt(P[W] * 50) * 1e6, and
// 20 lg(U·√2) - 110 gives the power back in dBm.
double dbmFromMicrovolts(double u) { return 20 * std::log10(u * std::numbers::sqrt2) - 110; }
double microvoltsFromDbm(double p) { return std::pow(10, (p - 30) / 20 + 7) / std::numbers::sqrt2; }

// Fixed forms of the converter: whole dB with up to 6 integer digits, microvolts
// with up to 8; beyond that the same precision in scientific notation.
constexpr int kDecibelPrecision = 6;
constexpr int kMicrovoltPrecision = 8;
// Milliwatts and watts: four significant digits, at least two exponent digits.
QString powerText(double value) { return fieldText(formatScientific(value, 4, 2)); }
QString decibelText(double value) { return fieldText(formatFixedOrScientific(value, 0, kDecibelPrecision)); }

const std::array<QString, 5> kCaptions{"дБм (dBm)", "мВт (mW)", "дБВт (dBW)", "Вт (W)", "мкВ (mkV)"};
// Each unit takes numbers above its bound: powers and voltages above 0, levels
// above what no receiver or transmitter comes near.
constexpr std::array<double, 5> kLowerBounds{-1000000, 0, -1000, 0, 0};

QString rangeWords(std::size_t column) { return "больше " + fieldText(formatGeneral(kLowerBounds[column])); }

QLineEdit* unitEdit(std::size_t column, QWidget* parent)
{
    return numberField(QStringLiteral("Edit%1").arg(column + 1), "-0.0000000E+00", parent, rangeWords(column));
}

}  // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form6");
    setWindowTitle("Децибелы");

    Edit1 = unitEdit(0, this);
    Edit2 = unitEdit(1, this);
    Edit3 = unitEdit(2, this);
    Edit4 = unitEdit(3, this);
    Edit5 = unitEdit(4, this);
    checkLine_ = new TFieldCheckLine(this);

    const std::array<QLineEdit*, 5> edits{Edit1, Edit2, Edit3, Edit4, Edit5};
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(10);
    for (int column = 0; column < 5; ++column) {
        auto* label = new QLabel(kCaptions[column], this);
        label->setObjectName(QStringLiteral("Label%1").arg(column + 1));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        layout->addWidget(label, 0, column);
        layout->addWidget(edits[column], 1, column);
    }
    layout->addWidget(checkLine_, 2, 0, 1, 5);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onFocusExit(*Edit1, [this] { Edit1Exit(); });
    onFocusExit(*Edit2, [this] { Edit2Exit(); });
    onFocusExit(*Edit3, [this] { Edit3Exit(); });
    onFocusExit(*Edit4, [this] { Edit4Exit(); });
    onFocusExit(*Edit5, [this] { Edit5Exit(); });
}

void TForm6::Edit1Exit()
{
    if (const std::optional<double> value = readUnit(*Edit1, TUnit::dBm))
        convertFrom(TUnit::dBm, *value);
}

void TForm6::Edit2Exit()
{
    if (const std::optional<double> value = readUnit(*Edit2, TUnit::mW))
        convertFrom(TUnit::mW, 10 * std::log10(*value));
}

void TForm6::Edit3Exit()
{
    if (const std::optional<double> value = readUnit(*Edit3, TUnit::dBW))
        convertFrom(TUnit::dBW, *value + 30);
}

void TForm6::Edit4Exit()
{
    if (const std::optional<double> value = readUnit(*Edit4, TUnit::W))
        convertFrom(TUnit::W, 10 * std::log10(*value) + 30);
}

void TForm6::Edit5Exit()
{
    if (const std::optional<double> value = readUnit(*Edit5, TUnit::uV))
        convertFrom(TUnit::uV, dbmFromMicrovolts(*value));
}

// The field's number when it is one and above the unit's bound; otherwise the
// check line says why and nothing is converted.
std::optional<double> TForm6::readUnit(QLineEdit& edit, TUnit unit)
{
    const auto column = static_cast<std::size_t>(unit);
    const QString field = QStringLiteral("Поле «%1»").arg(kCaptions[column]);
    const std::optional<double> value = checkLine_->read(edit, field);
    if (!value || !checkLine_->checkRange(edit, field, *value > kLowerBounds[column], rangeWords(column)))
        return std::nullopt;
    return value;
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

/*
 * Builds a form with one spin box per interference option and reads the boxes back into an options
 * structure. The constructor fills them from default-constructed options, and options() copies the
 * same fields back, so an untouched form returns the defaults as rounded to each box's decimals.
 * The boxes are the only storage, so options() reflects what they hold at the moment of the call.
 */
#include "ui/network/interference_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the form as data. The strings are borrowed and read only while optionField() runs;
// the label is UTF-8.
struct TOptionField {
    const char* name;
    const char* label;
    double min, max, value;
    int decimals;
};

// Adds a labelled box to the form and returns it. The parent widget owns the box, so the caller
// must not delete it.
QDoubleSpinBox* optionField(const TOptionField& field, QFormLayout& form, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(field.name);
    // Range and decimals come before the value, because setValue() clamps and rounds to those in
    // force: under Qt's default maximum of 99.99, a radius of 200 would be cut.
    box->setRange(field.min, field.max);
    box->setDecimals(field.decimals);
    box->setValue(field.value);
    form.addRow(QString::fromUtf8(field.label), box);
    return box;
}

}  // namespace

TInterferenceDialog::TInterferenceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("InterferenceDialog");
    setWindowTitle("Помехи в сети");
    const TInterferenceOptions defaults;
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Three decimals let the box show its limits, 0.001 and 99.999, which keep the percentage off
    // 0 and 100.
    longPercent_ = optionField({"InterferenceLongPercent", "Долговременная помеха, % времени:", 0.001, 99.999,
                                defaults.longPercent, 3},
                               *form, this);
    shortPercent_ = optionField({"InterferenceShortPercent", "Кратковременная помеха, % времени:", 0.001, 99.999,
                                 defaults.shortPercent, 3},
                                *form, this);
    radiusKm_ = optionField({"InterferenceRadiusKm", "Радиус учёта передатчиков, км:", 1, 1000, defaults.radiusKm, 0},
                            *form, this);
    adjacentDb_ = optionField({"InterferenceAdjacentDb", "Подавление соседнего канала, дБ:", 0, 200,
                               defaults.rules.adjacentChannelDb, 1},
                              *form, this);
    farDb_ = optionField({"InterferenceFarDb", "Подавление дальнего канала, дБ:", 0, 200, defaults.rules.farChannelDb, 1},
                         *form, this);
    xpdDb_ = optionField({"InterferenceXpdDb", "Развязка по поляризации, дБ:", 0, 100, defaults.rules.crossPolarDb, 1},
                         *form, this);
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* start = buttons->addButton("Рассчитать", QDialogButtonBox::AcceptRole);
    start->setObjectName("InterferenceStart");
    start->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    // The button box only emits signals; these connections are what close the dialog with a
    // result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// Starts from the defaults, so an option without a box keeps its default value.
TInterferenceOptions TInterferenceDialog::options() const
{
    TInterferenceOptions options;
    options.longPercent = longPercent_->value();
    options.shortPercent = shortPercent_->value();
    options.radiusKm = radiusKm_->value();
    options.rules.adjacentChannelDb = adjacentDb_->value();
    options.rules.farChannelDb = farDb_->value();
    options.rules.crossPolarDb = xpdDb_->value();
    return options;
}

#pragma once
// TInterferenceDialog ("InterferenceDialog"): the options of the network's
// interference calculation, those of "tav-calc interference" with the same
// defaults and ranges: the long-term and short-term time percentages
// (InterferenceLongPercent, InterferenceShortPercent), the radius
// (InterferenceRadiusKm), the adjacent- and far-channel rejections
// (InterferenceAdjacentDb, InterferenceFarDb) and the cross-polar
// discrimination (InterferenceXpdDb). "Рассчитать" (InterferenceStart)
// accepts the dialog; it stays open only while the user chooses.
// GUI thread only.

#include <QDialog>

#include "interference/receiver_interference.h"

class QDoubleSpinBox;

class TInterferenceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TInterferenceDialog(QWidget* parent = nullptr);

    TInterferenceOptions options() const;

private:
    QDoubleSpinBox* longPercent_ = nullptr;
    QDoubleSpinBox* shortPercent_ = nullptr;
    QDoubleSpinBox* radiusKm_ = nullptr;
    QDoubleSpinBox* adjacentDb_ = nullptr;
    QDoubleSpinBox* farDb_ = nullptr;
    QDoubleSpinBox* xpdDb_ = nullptr;
};

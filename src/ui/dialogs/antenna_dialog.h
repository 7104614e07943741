#pragma once
// TAntennaDialog ("Антенны станции N"): one station's antenna pattern (none,
// ITU-R F.699 or an MSI/Planet file), its azimuth and downtilt (empty: towards
// the other station), the file's own gain with a warning (PatternGainWarning)
// when it differs from the station's gain field by more than 0.5 dB (the
// budget takes the field's gain at boresight and only the pattern's shape
// from the file), and a polar picture of both cuts (horizontal red, vertical
// blue, named in its legend; rings every 10 dB, labelled, the centre 40 dB
// below boresight).
//
// Use: dialog.setAntenna(station, input.antennas[station], input.antennaGainDbi[station]);
//   if (dialogs.showModal(dialog) == QDialog::Accepted) input.antennas[station] = dialog.antenna();
// "Готово" (okClick) checks the angles and reads the file; what is wrong is
// shown through the dialog service and the dialog stays open with nothing
// taken. "Отмена" (AntennaCancel) closes it with nothing taken.

#include <QDialog>

#include <optional>

#include "antenna/pattern_cuts.h"
#include "base/station_antenna.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TDialogService;

// A pattern file's gain further than this from the station's gain field is
// pointed out: the budget would take a gain the file does not state.
inline constexpr double kPatternGainToleranceDb = 0.5;
class TPatternPolarView;

class TAntennaDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAntennaDialog(TDialogService& dialogs, QWidget* parent = nullptr);

    void setAntenna(int station, const TStationAntenna& antenna, double gainDbi);
    const TStationAntenna& antenna() const { return antenna_; }

    void okClick();          // "Готово"
    void chooseFileClick();  // "Файл…"

private:
    TStationAntenna readFields() const;
    void showPattern();
    void showFileGain(const std::optional<double>& fileGainDbi);

    TDialogService& dialogs_;
    QComboBox* kind_;
    QLineEdit* file_;
    QLineEdit* azimuth_;
    QLineEdit* tilt_;
    QLabel* fileGain_;
    QLabel* gainWarning_;
    TPatternPolarView* picture_;
    double gainDbi_ = 0;
    TStationAntenna antenna_;
};

// Both cuts of a pattern on polar axes; empty without a pattern.
class TPatternPolarView : public QWidget {
    Q_OBJECT
public:
    explicit TPatternPolarView(QWidget* parent = nullptr);
    void setCuts(std::optional<TPatternCuts> cuts);
    QSize sizeHint() const override { return {260, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TPatternCuts> cuts_;
};

#pragma once
// The command panel (GroupBox1, no caption): "Загрузить базы" (Button1),
// "Карта высот" (CheckBox1), under "Зоны" the check boxes "Связи 1-й ст"
// (CheckBox2) and "Связи 2-й ст" (CheckBox3), and at the bottom "Рассчитать"
// (Button2) and "Очистить всё" (Button4, red text). Under the check boxes the
// list ZoneGridBox chooses the zone grid (65, 129, 257 or 513 nodes per side)
// and, on the 65 x 65 grid, marks or a raster. While a command runs, a
// progress bar (ProgressBar1) and the button "Стоп" (StopButton) appear in the
// middle of the panel. At start "Рассчитать" and the check boxes are disabled.
// GUI thread only.

#include "io/zone_view_config.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

class TCommandPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TCommandPanel(QWidget* parent);

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button4;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QComboBox* ZoneGridBox;
    QProgressBar* ProgressBar1;
    QPushButton* StopButton;

    TZoneViewSettings zoneView() const;
    // Selects the item of the settings without emitting zoneViewChosen.
    void setZoneView(const TZoneViewSettings& settings);

    // Shows the progress of a stage: `done` of `total` steps, or a busy bar
    // when total is 0. The stop button is enabled again.
    void showProgress(const QString& stage, int done, int total);
    // The stop button after it was pressed: disabled, "Стоп..." until the end.
    void showStopping();
    void hideProgress();

signals:
    // The user chose another item of ZoneGridBox.
    void zoneViewChosen();
};

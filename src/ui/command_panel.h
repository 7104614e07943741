#pragma once
// The command panel (GroupBox1, no caption): "Загрузить базы" (Button1),
// "Карта высот" (CheckBox1), under "Зоны" the check boxes "Связи 1-й ст"
// (CheckBox2) and "Связи 2-й ст" (CheckBox3), and at the bottom "Рассчитать"
// (Button2) and "Очистить всё" (Button4, red text). While a command runs, a
// progress bar (ProgressBar1) and the button "Стоп" (StopButton) appear in the
// middle of the panel. At start "Рассчитать" and the check boxes are disabled.
// GUI thread only.

#include <QGroupBox>

class QCheckBox;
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
    QProgressBar* ProgressBar1;
    QPushButton* StopButton;

    // Shows the progress of a stage: `done` of `total` steps, or a busy bar
    // when total is 0. The stop button is enabled again.
    void showProgress(const QString& stage, int done, int total);
    // The stop button after it was pressed: disabled, "Стоп..." until the end.
    void showStopping();
    void hideProgress();
};

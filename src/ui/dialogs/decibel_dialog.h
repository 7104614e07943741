#pragma once
// TForm6: the power-unit converter. Leaving one of the five fields (dBm, mW,
// dBW, W, µV across 50 ohms) converts its number into the four others when the
// number (point or comma) is acceptable for that unit; otherwise nothing
// changes, the field is marked and the dialog's check line says why. The left
// field keeps its text. Independent of the link data; the numbers stay for the next
// showing.
//
// Opening: create once, then dialogs.showModal(form6). Nothing to read back.

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;
class TFieldCheckLine;

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    void Edit1Exit();  // dBm
    void Edit2Exit();  // mW
    void Edit3Exit();  // dBW
    void Edit4Exit();  // W
    void Edit5Exit();  // µV

    double powerDbm() const { return powerDbm_; }

private:
    enum class TUnit { dBm, mW, dBW, W, uV };

    std::optional<double> readUnit(QLineEdit& edit, TUnit unit);
    void convertFrom(TUnit left, double value);
    void showAllBut(TUnit left);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    TFieldCheckLine* checkLine_;

    double powerDbm_ = 0;
    double powerMw_ = 0;
    double powerDbw_ = 0;
    double powerW_ = 0;
    double voltageUv_ = 0;
};

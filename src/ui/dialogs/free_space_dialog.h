#pragma once
// TForm4: the free-space loss calculator. The frequency (GHz) and distance (km)
// are taken from their fields (point or comma) when the user leaves them; a text
// that is not a number or lies out of range is dropped (0), the field keeps it
// marked and the dialog's check line says why. "Расчет" shows
// L = 92.442 + 20 lg f + 20 lg d in dB with one decimal. Independent of the link
// data; the numbers typed stay for the next showing.
//
// Opening: create once, then dialogs.showModal(form4). Nothing to read back.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFieldCheckLine;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    void Edit1Exit();     // the frequency field was left
    void Edit2Exit();     // the distance field was left
    void Button1Click();  // "Расчет"

    double frequencyGHz() const { return frequencyGHz_; }
    double distanceKm() const { return distanceKm_; }

private:
    double readInRange(QLineEdit& edit, const QString& field, bool (*inRange)(double), const QString& range);

    QLineEdit* Edit1;  // frequency, GHz
    QLineEdit* Edit2;  // distance, km
    QPushButton* Button1;
    QLabel* Label3;    // the loss
    TFieldCheckLine* checkLine_;

    double frequencyGHz_ = 0;
    double distanceKm_ = 0;
};

#pragma once
// TForm4: the free-space loss calculator. The frequency (GHz) and distance (km)
// are taken from their fields when the user leaves them; out-of-range values are
// dropped (0) and their field emptied. "Расчет" shows
// L = 92.442 + 20 lg f + 20 lg d in dB with one decimal. Independent of the link
// data; the numbers typed stay for the next showing.
//
// Opening: create once, then dialogs.showModal(form4). Nothing to read back.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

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
    QLineEdit* Edit1;  // frequency, GHz
    QLineEdit* Edit2;  // distance, km
    QPushButton* Button1;
    QLabel* Label3;    // the loss

    double frequencyGHz_ = 0;
    double distanceKm_ = 0;
};

#pragma once
// TForm5: the coordinate converter between degrees-minutes-seconds and decimal
// degrees. Each field's number (point or comma) is stored when the user leaves
// it; a text that is not a number is marked and named on the dialog's check
// line, and nothing is converted from it. "-->" writes
// degrees + minutes/60 + seconds/3600 into the decimal field, "<--" splits the
// number now in the decimal field into whole degrees, whole minutes and seconds
// (all with the decimal's sign). Every activation of the dialog sets the stored
// numbers to 0 without touching the texts.
//
// Opening: create once, then dialogs.showModal(form5). Nothing to read back.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFieldCheckLine;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    void FormActivate();  // the dialog became the active window
    void Edit1Exit();     // degrees
    void Edit2Exit();     // minutes
    void Edit3Exit();     // seconds
    void Edit4Exit();     // decimal degrees
    void Button1Click();  // "-->"
    void Button2Click();  // "<--"

protected:
    bool event(QEvent* event) override;

private:
    bool readField(QLineEdit& edit, const QString& field, double& value);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* Button1;
    QPushButton* Button2;
    TFieldCheckLine* checkLine_;

    double degrees_ = 0;
    double minutes_ = 0;
    double seconds_ = 0;
    double decimal_ = 0;
};

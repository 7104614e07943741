#pragma once
// TForm2: the About box. It names the program and its version, what it computes
// and the ITU-R Recommendation it follows. The blue label (Label2) opens the
// short manual in the browser through the dialog service; "Закрыть" closes it.
//
// Opening: create once, then dialogs.showModal(form2). Nothing to read back.

#include <QDialog>

class QLabel;
class TDialogService;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TDialogService& dialogs, QWidget* parent = nullptr);

    void Label2Click();  // the manual label was clicked

private:
    TDialogService& dialogs_;
    QLabel* Label2;
};

#pragma once
// TForm7: the settings dialog ("Настройки") that locates the GeoData folder.
// "Выбрать" asks for a folder through the dialog service and keeps it (with a
// trailing "/") as geoDataPath for this run; "Сохранить" writes geoDataPath as
// the one line of geoData.cfg in the working folder and closes the dialog.
// Closing it any other way keeps a chosen folder for this run only. It opens
// centred on its parent window, or on the screen while that is not shown.
//
// Use: TForm7 form7(dialogs, session.geoDataPath, this); dialogs.showModal(form7);
//      session.geoDataPath = form7.geoDataPath();

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class TDialogService;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    TForm7(TDialogService& dialogs, std::string geoDataPath, QWidget* parent = nullptr);

    const std::string& geoDataPath() const { return geoDataPath_; }

    void Button1Click();  // "Выбрать"
    void Button2Click();  // "Сохранить"

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDialogService& dialogs_;
    std::string geoDataPath_;
    QLabel* Label2;  // the folder chosen so far
    QPushButton* Button1;
    QPushButton* Button2;
};

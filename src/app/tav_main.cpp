// The desktop program: the point as decimal separator, the application with
// Qt's own texts in Russian, the main window (its creation runs the start-up
// and creates the tool dialogs), which opens centred at the size its screen
// has room for, and the event loop.
// `tav --version` prints the version.

#include "app/tav_version.h"
#include "ui/window/qt_dialog_service.h"
#include "ui/window/qt_translations.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QLocale>

#include <clocale>
#include <cstring>
#include <iostream>

int main(int argc, char* argv[])
{
    // Answered before Qt starts, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "tav " << kTavVersion << '\n';
        return 0;
    }
    QApplication application(argc, argv);
    // The application object takes the number format of the user's locale;
    // every number the program reads or writes uses the point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName("TAV");  // the title of the message boxes
    installQtRussian(application);

    TQtDialogService dialogs;
    TForm1 form(dialogs);
    dialogs.setParentWindow(&form);
    form.show();
    return application.exec();
}

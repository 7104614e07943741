#pragma once
// Qt's own Russian texts (the buttons of message boxes, file and folder
// choosers, context menus of fields), from the translations installed with Qt.

class QCoreApplication;

// Installs Qt's Russian catalogue into the application; false when it is not
// installed, and Qt's texts stay English.
bool installQtRussian(QCoreApplication& application);

#pragma once
// TDialogService: every question the windows put to the user and every message
// they show goes through this one interface, so a window's handlers run the
// same with real dialogs (TQtDialogService) and under test with a scripted
// stand-in (TScriptedDialogService). All calls are made on the GUI thread.
//
// "Cancelled" answers are std::nullopt. Folder answers carry no trailing "/".

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

// The answer to "save the changes?" before something is closed.
enum class TSaveChoice { save, discard, cancel };

class TDialogService {
public:
    virtual ~TDialogService() = default;

    // A plain message box with the text and an OK button.
    virtual void showMessage(const QString& text) = 0;
    // An information box (information icon) with an OK button.
    virtual void showInformation(const QString& text) = 0;
    // The report of a failed command: the message of the error that ended it.
    virtual void showError(const QString& text) = 0;
    // A warning box (warning icon) with an OK button: the command did its work,
    // but what it made lacks something the user should know of.
    virtual void showWarning(const QString& text) = 0;
    // A yes/no question (question icon); true for "Да".
    virtual bool askYesNo(const QString& text) = 0;

    // A one-line text question; the answer, or nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                           const QString& initialText) = 0;
    // File choosers. filter is "description|pattern" ("dat|*.dat") or empty for
    // all files; initialFolder may be relative to the working folder and is
    // created when missing (for saving it ends with the proposed file name).
    virtual std::optional<QString> askOpenFile(const QString& filter, const QString& initialFolder) = 0;
    // Several files at once; empty when cancelled.
    virtual QStringList askOpenFiles(const QString& filter, const QString& initialFolder) = 0;
    virtual std::optional<QString> askSaveFile(const QString& filter, const QString& initialFolder) = 0;
    virtual std::optional<QString> askFolder(const QString& initialFolder) = 0;
    // "Сохранить", "Не сохранять" or "Отмена" about unsaved changes.
    virtual TSaveChoice askSaveChanges(const QString& text) = 0;

    // Opens a web address ("https://...") or a local file (absolute or relative to
    // the working folder) in the default browser; false when no browser started.
    virtual bool openInBrowser(const QString& pageOrAddress) = 0;

    // openInBrowser, and when no browser starts, an information box that says
    // so and gives the page's full path, so the user can open it by hand.
    void openPage(const QString& pageOrAddress);

    // Shows one of the program's own dialogs modally and returns its result code
    // (QDialog::Accepted or QDialog::Rejected) once it is closed.
    virtual int showModal(QDialog& dialog) = 0;
};

/*
 * Puts the program's questions and messages to the user through Qt's standard dialogs, each
 * blocking its caller until it is closed. The choosers first bring their arguments into Qt's form,
 * the filter through toQtNameFilter and, for files, the folder through startingIn. A cancelled
 * text question or single chooser comes back as nullopt, so callers can tell it from an answer.
 * The boxes and choosers share one parent window, which may be set later or be null.
 */
#include "ui/window/qt_dialog_service.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

QString boxTitle()
{
    return QApplication::applicationDisplayName();
}

// A web address keeps its scheme; anything else names a local file, relative
// names resolved against the working folder.
QUrl browserUrl(const QString& pageOrAddress)
{
    const QUrl url(pageOrAddress);
    const QString scheme = url.scheme().toLower();
    // A drive letter parses as a scheme too: "C:/help.html" has the scheme "c" and so falls
    // through to the local file.
    if (scheme == "http" || scheme == "https" || scheme == "file")
        return url;
    return QUrl::fromLocalFile(QFileInfo(pageOrAddress).absoluteFilePath());
}

// The choosers start in an existing folder given by its full path: a folder
// that is missing would otherwise land in the file name box as a name.
QString startingIn(const QString& folder)
{
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

}  // namespace

QString toQtNameFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Takes the parts in pairs: "data|*.dat;*.txt" gives "data (*.dat *.txt)". A last part without
    // a partner is dropped, and an empty filter, which splits into one empty part, gives an empty
    // string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return filters.join(";;");
}

TQtDialogService::TQtDialogService(QWidget* parentWindow) : parentWindow_(parentWindow) {}

void TQtDialogService::setParentWindow(QWidget* parentWindow)
{
    // Held in a QPointer, which turns null when the window is destroyed; later boxes then have no
    // parent.
    parentWindow_ = parentWindow;
}

void TQtDialogService::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, boxTitle(), text, QMessageBox::Ok, parentWindow_);
    box.exec();
}

void TQtDialogService::showInformation(const QString& text)
{
    QMessageBox::information(parentWindow_, boxTitle(), text);
}

void TQtDialogService::showError(const QString& text)
{
    QMessageBox::critical(parentWindow_, boxTitle(), text);
}

void TQtDialogService::showWarning(const QString& text)
{
    QMessageBox::warning(parentWindow_, boxTitle(), text);
}

bool TQtDialogService::askYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, boxTitle(), text, QMessageBox::Yes | QMessageBox::No, parentWindow_);
    // The texts are set here, so these buttons are Russian even without Qt's own catalogue.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // Enter pressed at once declines; only Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QStringList TQtDialogService::askOpenFiles(const QString& filter, const QString& initialFolder)
{
    return QFileDialog::getOpenFileNames(parentWindow_, QStringLiteral("Открыть файлы"), startingIn(initialFolder),
                                         toQtNameFilter(filter));
}

std::optional<QString> TQtDialogService::askText(const QString& caption, const QString& prompt,
                                                 const QString& initialText)
{
    bool confirmed = false;
    const QString answer =
        QInputDialog::getText(parentWindow_, caption, prompt, QLineEdit::Normal, initialText, &confirmed);
    // Qt returns an empty string on cancel, but a confirmed answer can be empty as well; only the
    // flag tells them apart.
    if (!confirmed)
        return std::nullopt;
    return answer;
}

std::optional<QString> TQtDialogService::askOpenFile(const QString& filter, const QString& initialFolder)
{
    const QString name = QFileDialog::getOpenFileName(parentWindow_, QStringLiteral("Открыть файл"),
                                                      startingIn(initialFolder), toQtNameFilter(filter));
    // Qt reports a cancelled chooser as an empty name.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> TQtDialogService::askSaveFile(const QString& filter, const QString& initialFolder)
{
    // Despite its name, the argument is a folder with the proposed file name: "ID/a.dat" splits
    // into "ID", which is created if missing, and "a.dat". A bare "a.dat" has the path ".", the
    // working folder.
    const QFileInfo proposed(initialFolder);
    const QString name = QFileDialog::getSaveFileName(parentWindow_, QStringLiteral("Сохранить файл"),
                                                      startingIn(proposed.path()) + "/" + proposed.fileName(),
                                                      toQtNameFilter(filter));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> TQtDialogService::askFolder(const QString& initialFolder)
{
    // Unlike the file choosers, this one neither creates the folder nor makes it absolute; an
    // empty one leaves the starting place to Qt.
    const QString folder =
        QFileDialog::getExistingDirectory(parentWindow_, QStringLiteral("Выбор папки"), initialFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

TSaveChoice TQtDialogService::askSaveChanges(const QString& text)
{
    QMessageBox box(QMessageBox::Question, boxTitle(), text, QMessageBox::NoButton, parentWindow_);
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    // The buttons are custom ones, so the choice is read from clickedButton and not from the value
    // of exec.
    if (box.clickedButton() == save)
        return TSaveChoice::save;
    // Whatever is neither save nor discard counts as cancel, so closing the box loses no changes.
    return box.clickedButton() == discard ? TSaveChoice::discard : TSaveChoice::cancel;
}

bool TQtDialogService::openInBrowser(const QString& pageOrAddress)
{
    return QDesktopServices::openUrl(browserUrl(pageOrAddress));
}

int TQtDialogService::showModal(QDialog& dialog)
{
    return dialog.exec();
}

/*
 * Plays the user's part without waiting for one: each call is first recorded in shown_, then
 * answered at once. Text, file, folder and yes/no questions draw on one common queue through
 * nextAnswer, so a test must queue their answers in the order the questions come. Save choices and
 * modal actions have queues of their own. A question that finds its queue empty is cancelled and
 * counted.
 */
#include "ui/window/scripted_dialog_service.h"

#include <QDialog>

void TScriptedDialogService::queueAnswer(std::optional<QString> answer)
{
    // The flag keeps a cancel apart from an empty answer, since both carry an empty text.
    answers_.push_back({!answer.has_value(), answer.value_or(QString())});
}

void TScriptedDialogService::queueModalAction(ModalAction action)
{
    modalActions_.push_back(std::move(action));
}

QStringList TScriptedDialogService::texts(TDialogKind kind) const
{
    QStringList result;
    for (const TShownDialog& entry : shown_)
        if (entry.kind == kind)
            result << entry.text;
    return result;
}

std::optional<QString> TScriptedDialogService::nextAnswer()
{
    if (answers_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    const TAnswer answer = answers_.front();
    answers_.pop_front();
    if (answer.cancelled)
        return std::nullopt;
    return answer.text;
}

void TScriptedDialogService::showMessage(const QString& text)
{
    shown_.push_back({TDialogKind::message, {}, text, {}});
}

void TScriptedDialogService::showInformation(const QString& text)
{
    shown_.push_back({TDialogKind::information, {}, text, {}});
}

void TScriptedDialogService::showError(const QString& text)
{
    shown_.push_back({TDialogKind::error, {}, text, {}});
}

void TScriptedDialogService::showWarning(const QString& text)
{
    shown_.push_back({TDialogKind::warning, {}, text, {}});
}

bool TScriptedDialogService::askYesNo(const QString& text)
{
    shown_.push_back({TDialogKind::question, {}, text, {}});
    // Even an empty text means yes; an empty queue means no and is counted as unanswered.
    return nextAnswer().has_value();
}

QStringList TScriptedDialogService::askOpenFiles(const QString& filter, const QString& initialFolder)
{
    shown_.push_back({TDialogKind::openFiles, {}, filter, initialFolder});
    const std::optional<QString> answer = nextAnswer();
    // Empty lines are skipped: "a\n\nb" gives the two files a and b.
    return answer ? answer->split('\n', Qt::SkipEmptyParts) : QStringList();
}

std::optional<QString> TScriptedDialogService::askText(const QString& caption, const QString& prompt,
                                                       const QString& initialText)
{
    shown_.push_back({TDialogKind::text, caption, prompt, initialText});
    return nextAnswer();
}

std::optional<QString> TScriptedDialogService::askOpenFile(const QString& filter, const QString& initialFolder)
{
    shown_.push_back({TDialogKind::openFile, {}, filter, initialFolder});
    return nextAnswer();
}

std::optional<QString> TScriptedDialogService::askSaveFile(const QString& filter, const QString& initialFolder)
{
    shown_.push_back({TDialogKind::saveFile, {}, filter, initialFolder});
    return nextAnswer();
}

std::optional<QString> TScriptedDialogService::askFolder(const QString& initialFolder)
{
    shown_.push_back({TDialogKind::folder, {}, initialFolder, {}});
    return nextAnswer();
}

void TScriptedDialogService::queueSaveChoice(TSaveChoice choice) { saveChoices_.push_back(choice); }

TSaveChoice TScriptedDialogService::askSaveChanges(const QString& text)
{
    shown_.push_back({TDialogKind::saveChanges, {}, text, {}});
    // Choices do not come from answers_, so this question leaves the queued texts untouched.
    if (saveChoices_.empty()) {
        ++unanswered_;
        return TSaveChoice::cancel;
    }
    const TSaveChoice choice = saveChoices_.front();
    saveChoices_.pop_front();
    return choice;
}

bool TScriptedDialogService::openInBrowser(const QString& pageOrAddress)
{
    shown_.push_back({TDialogKind::browser, {}, pageOrAddress, {}});
    return browserAvailable_;
}

int TScriptedDialogService::showModal(QDialog& dialog)
{
    shown_.push_back({TDialogKind::modal, dialog.windowTitle(), dialog.objectName(), {}});
    // A dialog object can be shown repeatedly; without this reset, one merely hidden by the action
    // could return the result of its previous showing.
    dialog.setResult(QDialog::Rejected);
    // Shown without exec, so no event loop waits here for a user.
    dialog.show();
    if (!modalActions_.empty()) {
        // Taken off the queue before it runs, so a modal dialog opened from within the action gets
        // the next action, not this one again.
        ModalAction action = std::move(modalActions_.front());
        modalActions_.pop_front();
        action(dialog);
    }
    // Accepting or rejecting hides a dialog, so one still visible was left open by the action, or
    // had none, and ends as rejected.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

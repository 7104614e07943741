#pragma once
// TScriptedDialogService: the stand-in for TDialogService in tests. It answers
// the questions from queues filled by the test, and records every box, question
// and modal dialog in the order the windows showed them.
//
// askText/askOpenFile/askSaveFile/askFolder take the next queued answer
// (nullopt = the user cancelled); with none queued they count as cancelled and
// are counted in unansweredQuestions(). askOpenFiles takes one answer holding
// the files one per line; askYesNo takes one answer, any text for "Да",
// nullopt for "Нет"; askSaveChanges takes the next queued choice, cancel
// (counted the same) when none is queued. showModal shows the dialog, runs the next
// queued modal action on it (a test's stand-in for the user clicking inside it),
// then closes it if the action did not; it returns the dialog's result.

#include "ui/window/dialog_service.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

enum class TDialogKind { message, information, warning, error, question, text, openFile, openFiles, saveFile, folder,
                         saveChanges, browser, modal };

struct TShownDialog {
    TDialogKind kind;
    QString caption;  // text question: its caption; modal dialog: its window title
    QString text;     // the message, the prompt, the filter, the folder, the page, the dialog's object name
    QString detail;   // file choosers: the initial folder; text question: the initial answer
};

class TScriptedDialogService final : public TDialogService {
public:
    using ModalAction = std::function<void(QDialog&)>;

    void queueAnswer(std::optional<QString> answer);
    void queueModalAction(ModalAction action);
    void queueSaveChoice(TSaveChoice choice);

    const std::vector<TShownDialog>& shown() const { return shown_; }
    // The texts of every shown entry of one kind, in order.
    QStringList texts(TDialogKind kind) const;
    int unansweredQuestions() const { return unanswered_; }
    void clearShown() { shown_.clear(); }
    // Whether openInBrowser finds a browser to start (it does unless told).
    void setBrowserAvailable(bool available) { browserAvailable_ = available; }

    void showMessage(const QString& text) override;
    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askYesNo(const QString& text) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& initialText) override;
    std::optional<QString> askOpenFile(const QString& filter, const QString& initialFolder) override;
    QStringList askOpenFiles(const QString& filter, const QString& initialFolder) override;
    std::optional<QString> askSaveFile(const QString& filter, const QString& initialFolder) override;
    std::optional<QString> askFolder(const QString& initialFolder) override;
    TSaveChoice askSaveChanges(const QString& text) override;
    bool openInBrowser(const QString& pageOrAddress) override;
    int showModal(QDialog& dialog) override;

private:
    std::optional<QString> nextAnswer();

    struct TAnswer {
        bool cancelled;
        QString text;
    };

    std::deque<TAnswer> answers_;
    std::deque<ModalAction> modalActions_;
    std::deque<TSaveChoice> saveChoices_;
    std::vector<TShownDialog> shown_;
    int unanswered_ = 0;
    bool browserAvailable_ = true;
};

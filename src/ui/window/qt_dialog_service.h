#pragma once
// TQtDialogService: TDialogService with the desktop's own dialogs (QMessageBox,
// QInputDialog, QFileDialog, QDesktopServices). Boxes are centred on the parent
// window when one is set.

#include "ui/window/dialog_service.h"

#include <QPointer>

class TQtDialogService final : public TDialogService {
public:
    explicit TQtDialogService(QWidget* parentWindow = nullptr);

    // The window the boxes belong to (the main window once it exists).
    void setParentWindow(QWidget* parentWindow);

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
    QPointer<QWidget> parentWindow_;
};

// "dat|*.dat|Все|*" -> "dat (*.dat);;Все (*)": the "description|pattern" pairs of
// a file filter in the form QFileDialog expects. An empty filter stays empty.
QString toQtNameFilter(const QString& filter);

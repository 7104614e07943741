#pragma once
// TFetchDialog ("Загрузить данные для области"): fetches the terrain and land
// cover of an area from the public sources into a GeoData folder
// (geodata/area_fetch.h). The area is the map's (given at construction) or
// typed as "север,юг,восток,запад"; the list shows the one-degree tiles it
// takes, and each tile's outcome as it is done. "Загрузить" asks before more
// than 16 tiles, then runs the fetch off the GUI thread with a progress bar;
// "Стоп" stops after the tile under way (tiles done stay, a second fetch
// resumes). A failure is shown through the dialog service. After a fetch that
// left every tile, "Сделать текущей папкой GeoData" closes the dialog with the
// folder as folderToUse().
//
// Use: TFetchDialog dialog(dialogs, mapArea, this); dialogs.showModal(dialog);
//      if (dialog.folderToUse()) ...switch to it...
// GUI thread only; destroying the dialog during a fetch waits for the tile
// under way.

#include <QDialog>

#include <optional>
#include <string>

#include "terrain/height_map.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TCommandRunner;
class TDialogService;
struct TFetchProgress;
struct TFetchSummary;

class TFetchDialog : public QDialog {
    Q_OBJECT
public:
    // More tiles than this are fetched only after the user agrees.
    static constexpr int kTilesWithoutAsking = 16;

    TFetchDialog(TDialogService& dialogs, const TMapEdges& mapArea, QWidget* parent = nullptr);

    // Reads from a mirror of the public buckets instead (same layout).
    void useMirror(const std::string& demBase, const std::string& landCoverBase);

    // The fetched folder, with a trailing "/", once the user chose to use it.
    const std::optional<std::string>& folderToUse() const { return folderToUse_; }

    void chooseFolderClick();  // "Папка…"
    void fetchClick();         // "Загрузить"
    void stopClick();          // "Стоп"
    void useFolderClick();     // "Сделать текущей папкой GeoData"

private:
    void listTiles();
    void setRunning(bool running);
    void showProgress(const TFetchProgress& progress, const QString& tileLine);
    void fetchFinished(const std::optional<QString>& error, const TFetchSummary& summary);

    TDialogService& dialogs_;
    TCommandRunner* runner_;
    QLineEdit* bounds_;
    QComboBox* dem_;
    QLineEdit* outFolder_;
    QListWidget* tiles_;
    QPushButton* fetchButton_;
    QPushButton* stopButton_;
    QPushButton* useFolderButton_;
    QProgressBar* progress_;
    QLabel* status_;
    std::string demBase_, landCoverBase_;  // "" for the public buckets
    std::optional<std::string> folderToUse_;
};

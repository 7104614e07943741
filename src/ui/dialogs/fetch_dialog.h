#pragma once
// TFetchDialog ("Загрузить данные для области"): fetches the terrain and land
// cover of an area from the public sources into a GeoData folder
// (geodata/area_fetch.h). The area is the map's (given at construction) or
// typed as "север,юг,восток,запад"; the list shows the one-degree tiles it
// takes, and each tile's outcome as it is done. Two fields name mirrors of
// the DEM and the land-cover buckets (empty: the public buckets), kept in
// fetch.cfg for the next runs. "Загрузить" asks before more than 16 tiles,
// then runs the fetch off the GUI thread with a progress bar, saying which
// server it connects to until the first tile is done; "Стоп" ends the fetch
// at once, also during a transfer, and says it was stopped (tiles done stay,
// a second fetch resumes). A failure is shown through the dialog service.
// After a fetch that left every tile, "Сделать текущей папкой GeoData" closes
// the dialog with the folder as folderToUse().
//
// Use: TFetchDialog dialog(dialogs, mapArea, this); dialogs.showModal(dialog);
//      if (dialog.folderToUse()) ...switch to it...
// GUI thread only; destroying the dialog during a fetch stops it.

#include <QDialog>

#include <optional>
#include <string>
#include <utility>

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

    // Puts mirrors of the public buckets (same layout) into the mirror fields.
    void useMirror(const std::string& demBase, const std::string& landCoverBase);

    // The fetched folder, with a trailing "/", once the user chose to use it.
    const std::optional<std::string>& folderToUse() const { return folderToUse_; }

    void chooseFolderClick();  // "Папка…"
    void fetchClick();         // "Загрузить"
    void stopClick();          // "Стоп"
    void useFolderClick();     // "Сделать текущей папкой GeoData"

private:
    void listTiles();
    void readMirrors();
    // The mirrors typed, remembered in fetch.cfg; nullopt (and the error
    // shown) when one is not an HTTP(S) address.
    std::optional<std::pair<std::string, std::string>> takeMirrors();
    void setRunning(bool running);
    void showProgress(const TFetchProgress& progress, const QString& tileLine);
    void fetchFinished(const std::optional<QString>& error, const TFetchSummary& summary);

    TDialogService& dialogs_;
    TCommandRunner* runner_;
    QLineEdit* bounds_;
    QComboBox* dem_;
    QLineEdit* demMirror_;
    QLineEdit* coverMirror_;
    QLineEdit* outFolder_;
    QListWidget* tiles_;
    QPushButton* fetchButton_;
    QPushButton* stopButton_;
    QPushButton* useFolderButton_;
    QProgressBar* progress_;
    QLabel* status_;
    int tilesTotal_ = 0;  // of the fetch under way or the last one
    std::optional<std::string> folderToUse_;
};

#pragma once
// TGeoDataDialog ("Построить GeoData"): builds a GeoData folder from rasters
// the user chooses: terrain files (any DEM GDAL reads), land-cover files with
// their class table, and the target folder. "Построить" runs the import
// (geodata/raster_import.h) off the GUI thread with a progress bar, terrain
// first, then land cover, then the project's ITU maps when the folder lacks
// them; "Остановить" stops after the tile under way (every tile is written
// whole, and a second build resumes). A failure is shown through the dialog
// service; a complete build without land cover ends with a warning. After a
// complete build, "Сделать текущей папкой GeoData" closes the dialog with the
// folder as folderToUse(). "Добавить…" takes several files at once, "Убрать"
// drops the selected ones; closing the dialog during a build asks first.
//
// Use: TGeoDataDialog dialog(dialogs, this); dialogs.showModal(dialog);
//      if (dialog.folderToUse()) ...switch to it...
// GUI thread only; destroying the dialog during a build waits for the tile
// under way.

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TCommandRunner;
class TDialogService;
struct TImportProgress;

class TGeoDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGeoDataDialog(TDialogService& dialogs, QWidget* parent = nullptr);

    // The built folder, with a trailing "/", once the user chose to use it.
    const std::optional<std::string>& folderToUse() const { return folderToUse_; }

    void addTerrainClick();  // "Добавить рельеф…"
    void addCoverClick();    // "Добавить покров…"
    void chooseFolderClick();  // "Папка…"
    void buildClick();       // "Построить"
    void stopClick();        // "Остановить"
    void useFolderClick();   // "Сделать текущей папкой GeoData"
    void reject() override;  // asks first while a build runs

private:
    void addFiles(QListWidget& list);
    void removeSelected(QListWidget& list);
    std::optional<std::string> chosenClassTable();
    void setRunning(bool running);
    void showProgress(const QString& stage, const TImportProgress& progress);
    void buildFinished(const std::optional<QString>& error, const QString& summary);

    TDialogService& dialogs_;
    TCommandRunner* runner_;
    QListWidget* terrainList_;
    QListWidget* coverList_;
    QComboBox* classTable_;
    QLineEdit* outFolder_;
    QPushButton* buildButton_;
    QPushButton* stopButton_;
    QPushButton* useFolderButton_;
    QProgressBar* progress_;
    QLabel* status_;
    std::optional<std::string> folderToUse_;
    bool terrainOnly_ = false;  // the build under way or last run has no land cover
};

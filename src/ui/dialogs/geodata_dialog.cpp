/*
 * Builds a GeoData folder from raster files the user lists for terrain and land cover. buildClick
 * copies the lists, class table and folder into a TBuildPlan and starts runBuild through the
 * TCommandRunner. Each stage of runBuild gets its own progress sink, which posts to showProgress
 * and answers whether to go on, so a stop request takes effect at the next report. buildFinished
 * then shows the shared summary or the error and decides whether the folder may be used.
 */
#include "ui/dialogs/geodata_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include "core/number_format.h"
#include "geodata/itu_maps.h"
#include "geodata/raster_import.h"
#include "io/config_files.h"
#include "ui/window/command_runner.h"
#include "ui/window/dialog_service.h"
#include "ui/window/named_widgets.h"

namespace {

// The class tables of the combo box, in its order; the last entry asks for a CSV file.
struct TTableChoice {
    const char* caption;
    // Given to classTableByName for a built-in table. An entry without a name makes
    // chosenClassTable ask for a file, and the path goes to classTableByName instead.
    const char* name;
};
constexpr TTableChoice kTables[] = {
    {"ESA WorldCover 10 м", "worldcover"},
    {"Copernicus Global Land Cover 100 м", "cgls"},
    {"Коды TAV 0–15", "codes"},
    {"Своя таблица CSV…", ""},
};

// A copy of what the widgets held when the build started. The work runs away from the GUI thread
// and must not read widgets, and later edits of the lists do not affect it.
struct TBuildPlan {
    std::vector<std::string> terrain, cover;
    std::string classTable;
    std::string outFolder;
};

std::vector<std::string> filesOf(const QListWidget& list) {
    std::vector<std::string> files;
    for (int row = 0; row < list.count(); ++row) files.push_back(list.item(row)->text().toStdString());
    return files;
}

// The counts, then the tiles built again and the tiles with voids (data missing).
QString summaryText(const char* what, const TImportSummary& s) {
    QString text = QString("%1: записано плиток %2, оставлено %3, без данных %4").arg(what).arg(s.written).arg(s.kept).arg(s.empty);
    for (const TRebuiltTile& tile : s.rebuilt)
        text += QString("; %1 построена заново (прежняя не читалась)").arg(QString::fromStdString(tile.name));
    // The share is a fraction, so 0.125 becomes 12.5 before it is formatted as a percentage.
    for (const TTileVoidShare& tile : s.voids)
        text += QString("; %1: пустоты (нет данных) %2 %").arg(QString::fromStdString(tile.name),
                                                                 QString::fromStdString(formatHundredths(100 * tile.share)));
    return text;
}

// "Добавить…" over "Убрать", at the top of the list's row.
QVBoxLayout* buttonColumn(QPushButton* add, QPushButton* remove) {
    auto* column = new QVBoxLayout;
    column->addWidget(add);
    column->addWidget(remove);
    column->addStretch();
    return column;
}

// Where a build stage reports its progress ("Рельеф", "Земной покров").
using TStageSink = std::function<TImportProgressSink(const QString& stage)>;

// Terrain, then land cover, then the project's ITU maps when the folder lacks
// them; stops after a stage that was stopped. Returns what was done, a line
// per stage. The class table is read first, so a bad one refuses the build
// before any tile is written.
QString runBuild(const TBuildPlan& plan, const TStageSink& sinkFor) {
    const TClassTable classes = classTableByName(plan.classTable);
    const TImportRequest terrain{plan.terrain, plan.outFolder, std::nullopt, false};
    const TImportRequest cover{plan.cover, plan.outFolder, std::nullopt, false};
    QString summary;
    // Runs one import and appends its line to the summary. The result says whether the next stage
    // may start, which is why an empty file list returns true: with land cover files alone, the
    // terrain stage is passed over and the cover is still built.
    const auto stage = [&](const char* what, const TImportRequest& request, const auto& import) {
        if (request.rasters.empty()) return true;
        const TImportSummary s = import(request, sinkFor(what));
        summary += summaryText(what, s) + (s.stopped ? " — остановлено.\n" : ".\n");
        return !s.stopped;
    };
    // The && matters: a stopped terrain stage returns false, so the land cover import is not
    // called and the maps below are not installed.
    const bool complete =
        stage("Рельеф", terrain, importTerrain) &&
        stage("Земной покров", cover, [&classes](const TImportRequest& r, const TImportProgressSink& sink) {
            // Wraps the class table so that this import takes the same two arguments as
            // importTerrain and fits `stage`.
            return importLandCover(r, classes, sink);
        });
    // Maps are installed only if the check reports a problem, so a folder whose maps pass it keeps
    // its own.
    if (complete && !ituMapProblems(plan.outFolder + "/").empty()) {
        installItuMaps(projectItuFolder(), plan.outFolder);
        summary += "Карты МСЭ-R установлены из проекта.\n";
    }
    return summary;
}

}  // namespace

// Creates the widgets, lays them out and connects them. setRunning comes last because it needs the
// build and stop buttons, and the folder button stays disabled until a build succeeds.
TGeoDataDialog::TGeoDataDialog(TDialogService& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), runner_(new TCommandRunner(this)) {
    setObjectName("GeoDataDialog");
    setWindowTitle("Построить GeoData");
    terrainList_ = namedWidget<QListWidget>("terrainList", this);
    coverList_ = namedWidget<QListWidget>("coverList", this);
    classTable_ = namedWidget<QComboBox>("classTable", this);
    // Filled in array order, because chosenClassTable uses the current index directly as an index
    // into kTables. Sorting the box or inserting an item elsewhere would select the wrong table.
    for (const TTableChoice& table : kTables) classTable_->addItem(table.caption);
    outFolder_ = namedWidget<QLineEdit>("outFolder", this);
    progress_ = namedWidget<QProgressBar>("progressBar", this);
    status_ = namedWidget<QLabel>("statusLabel", this);
    status_->setWordWrap(true);
    auto* addTerrain = namedButton("addTerrainButton", "Добавить рельеф…", this);
    auto* addCover = namedButton("addCoverButton", "Добавить покров…", this);
    auto* removeTerrain = namedButton("removeTerrainButton", "Убрать", this);
    auto* removeCover = namedButton("removeCoverButton", "Убрать", this);
    removeTerrain->setToolTip("Убрать выбранные файлы рельефа из списка");
    removeCover->setToolTip("Убрать выбранные файлы покрова из списка");
    // Extended selection lets "Убрать" remove several files in one click.
    for (QListWidget* list : {terrainList_, coverList_})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* chooseFolder = namedButton("chooseFolderButton", "Папка…", this);
    buildButton_ = namedButton("buildButton", "Построить", this);
    stopButton_ = namedButton("stopButton", "Остановить", this);
    useFolderButton_ = namedButton("useFolderButton", "Сделать текущей папкой GeoData", this);

    // Wide enough for whole paths, lists of a few files each.
    setMinimumWidth(640);
    for (QListWidget* list : {terrainList_, coverList_})
        list->setMaximumHeight(100);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Рельеф (SRTM, Copernicus DEM, GeoTIFF…):", this), 0, 0, 1, 2);
    layout->addWidget(terrainList_, 1, 0);
    layout->addLayout(buttonColumn(addTerrain, removeTerrain), 1, 1);
    layout->addWidget(new QLabel("Земной покров (ESA WorldCover, Copernicus…):", this), 2, 0, 1, 2);
    layout->addWidget(coverList_, 3, 0);
    layout->addLayout(buttonColumn(addCover, removeCover), 3, 1);
    layout->addWidget(new QLabel("Таблица классов покрова:", this), 4, 0, 1, 2);
    layout->addWidget(classTable_, 5, 0, 1, 2);
    layout->addWidget(new QLabel("Папка GeoData:", this), 6, 0, 1, 2);
    layout->addWidget(outFolder_, 7, 0);
    layout->addWidget(chooseFolder, 7, 1);
    layout->addWidget(progress_, 8, 0, 1, 2);
    layout->addWidget(status_, 9, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {buildButton_, stopButton_, useFolderButton_}) buttons->addWidget(b);
    layout->addLayout(buttons, 10, 0, 1, 2);

    connect(addTerrain, &QPushButton::clicked, this, &TGeoDataDialog::addTerrainClick);
    connect(addCover, &QPushButton::clicked, this, &TGeoDataDialog::addCoverClick);
    connect(removeTerrain, &QPushButton::clicked, this, [this] { removeSelected(*terrainList_); });
    connect(removeCover, &QPushButton::clicked, this, [this] { removeSelected(*coverList_); });
    connect(chooseFolder, &QPushButton::clicked, this, &TGeoDataDialog::chooseFolderClick);
    connect(buildButton_, &QPushButton::clicked, this, &TGeoDataDialog::buildClick);
    connect(stopButton_, &QPushButton::clicked, this, &TGeoDataDialog::stopClick);
    connect(useFolderButton_, &QPushButton::clicked, this, &TGeoDataDialog::useFolderClick);
    useFolderButton_->setEnabled(false);
    setRunning(false);
}

// Several files at once; a file already in the list is not added twice.
void TGeoDataDialog::addFiles(QListWidget& list) {
    for (const QString& file : dialogs_.askOpenFiles("", ""))
        if (list.findItems(file, Qt::MatchExactly).isEmpty()) list.addItem(file);
}

void TGeoDataDialog::removeSelected(QListWidget& list) {
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the removals do not disturb the loop.
    qDeleteAll(list.selectedItems());
}

// Closing (the window's button, Esc) while a build runs asks first; a yes
// stops the build after the tile under way.
void TGeoDataDialog::reject() {
    if (runner_->isRunning()) {
        // A no returns before QDialog::reject, so the window stays open and the build continues
        // undisturbed.
        if (!dialogs_.askYesNo("GeoData ещё строится. Остановить построение и закрыть окно? "
                               "Готовые плитки останутся, следующее построение продолжит с места остановки."))
            return;
        runner_->requestStop();
    }
    QDialog::reject();
}

void TGeoDataDialog::addTerrainClick() { addFiles(*terrainList_); }

void TGeoDataDialog::addCoverClick() { addFiles(*coverList_); }

void TGeoDataDialog::chooseFolderClick() {
    if (const std::optional<QString> folder = dialogs_.askFolder(outFolder_->text())) outFolder_->setText(*folder);
}

// The built-in table chosen, or a CSV file asked for now; nothing when the user cancels.
std::optional<std::string> TGeoDataDialog::chosenClassTable() {
    const TTableChoice& choice = kTables[classTable_->currentIndex()];
    if (*choice.name) return choice.name;
    const std::optional<QString> file = dialogs_.askOpenFile("csv|*.csv", "");
    if (!file) return std::nullopt;
    return file->toStdString();
}

// Nothing is changed until the folder, the files and the class table are settled, so each early
// return leaves the dialog ready for another try.
void TGeoDataDialog::buildClick() {
    if (runner_->isRunning()) return;
    if (outFolder_->text().trimmed().isEmpty()) return dialogs_.showError("Не задана папка GeoData, куда строить.");
    if (terrainList_->count() == 0 && coverList_->count() == 0)
        return dialogs_.showError("Не выбрано ни одного файла рельефа или земного покрова.");
    // The class table matters for land cover only, so a terrain-only build does not ask for a CSV
    // file. runBuild still looks up a table by name in that case, hence the built-in "codes".
    std::optional<std::string> table = coverList_->count() > 0 ? chosenClassTable() : std::string("codes");
    // Cancelling the file choice gives up the build without a message.
    if (!table) return;
    // Held by a shared pointer so that the plan outlives this method, for as long as the work
    // needs it.
    auto plan = std::make_shared<TBuildPlan>(
        TBuildPlan{filesOf(*terrainList_), filesOf(*coverList_), *table, outFolder_->text().trimmed().toStdString()});
    auto summary = std::make_shared<QString>();
    // Noted now because the lists can still be edited during the build, and buildFinished must
    // judge the files that were really used.
    terrainOnly_ = plan->cover.empty();
    useFolderButton_->setEnabled(false);
    setRunning(true);
    TCommandRunner* runner = runner_;
    // The outer lambda is the whole build; the middle one makes a sink for a stage; the innermost
    // one runs at each report. The stop token and stage name are captured by value, so a sink does
    // not depend on the frame that made it.
    const auto work = [this, runner, plan, summary](std::stop_token stop) {
        *summary = runBuild(*plan, [this, runner, stop](const QString& stage) -> TImportProgressSink {
            return [this, runner, stop, stage](const TImportProgress& p) {
                // Widgets are updated through post, not directly from the work. The report is sent
                // before the stop is checked, so the tile just finished still reaches the bar.
                runner->post([this, stage, p] { showProgress(stage, p); });
                return !stop.stop_requested();
            };
        });
    };
    runner_->start(work, [this, summary](const std::optional<QString>& error) { buildFinished(error, *summary); });
}

// The summary is assigned when runBuild returns, so after an error it is still empty and the error
// text is shown instead. Its lines end with a line break, which puts "Готово." on a line of its
// own.
void TGeoDataDialog::buildFinished(const std::optional<QString>& error, const QString& summary) {
    setRunning(false);
    const bool stopped = runner_->stopRequested();
    status_->setText(error ? "Не построено: " + *error : summary + (stopped ? "" : "Готово."));
    // Returns with the folder button still disabled, as buildClick left it.
    if (error) return dialogs_.showError(*error);
    useFolderButton_->setEnabled(!stopped);
    // The warning is for a finished build without cover files; after a stop the user already knows
    // the folder is unfinished.
    if (!stopped && terrainOnly_)
        dialogs_.showWarning(
            "GeoData построена без земного покрова (папка LCV пуста). Модель будет считать эти плитки водой, "
            "а трассы над ними — морскими, даже над сушей. Добавьте файлы покрова (ESA WorldCover или "
            "Copernicus) и постройте снова: готовый рельеф останется.");
}

void TGeoDataDialog::showProgress(const QString& stage, const TImportProgress& p) {
    // Set again at each report, because terrain and land cover are separate imports with their own
    // totals.
    progress_->setRange(0, p.tilesTotal);
    progress_->setValue(p.tilesDone);
    status_->setText(QString("%1: %2 из %3 плиток").arg(stage).arg(p.tilesDone).arg(p.tilesTotal));
}

// Only leaves a request. The sink answers false at its next report, the import ends, and
// buildFinished then resets the buttons.
void TGeoDataDialog::stopClick() { runner_->requestStop(); }

void TGeoDataDialog::useFolderClick() {
    // Set before accept(), so the folder is already in place when the modal call returns to the
    // caller.
    folderToUse_ = geoDataPathOfFolder(outFolder_->text().trimmed().toStdString());
    accept();
}

// The two buttons are always opposite, so a build can be started only when idle and stopped only
// when running. File lists and folder stay editable, since the work uses its own plan.
void TGeoDataDialog::setRunning(bool running) {
    buildButton_->setEnabled(!running);
    stopButton_->setEnabled(running);
}

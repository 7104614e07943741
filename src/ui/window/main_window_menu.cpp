// TForm1: the menu commands: presets, input-data files, the report, the tool
// dialogs and the help.

#include "ui/window/main_window.h"

#include "core/calendar_date.h"
#include "base/tav_error.h"
#include "io/config_files.h"
#include "io/data_attribution.h"
#include "io/id_file.h"
#include "io/report_page.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/pictures/chart_picture.h"
#include "ui/link/chart_views.h"
#include "ui/dialogs/antenna_dialog.h"
#include "ui/dialogs/obstacles_dialog.h"
#include "ui/dialogs/free_space_dialog.h"
#include "ui/dialogs/coordinates_dialog.h"
#include "ui/dialogs/decibel_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/window/command_panel.h"
#include "ui/window/data_warning_line.h"
#include "ui/window/dialog_service.h"
#include "ui/link/export_menu.h"
#include "ui/dialogs/fetch_dialog.h"
#include "ui/dialogs/geodata_dialog.h"
#include "ui/window/geodata_hint.h"
#include "ui/pictures/height_map_image.h"
#include "ui/window/main_menu.h"
#include "ui/window/manual_page.h"
#include "ui/mapview/map_view.h"
#include "ui/link/pointer_readouts.h"
#include "ui/link/report_writer.h"
#include "ui/window/welcome_panel.h"

#include <QChartView>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

#include <filesystem>

namespace {

// Description and pattern divided by "|", the form that toQtNameFilter turns into Qt's own.
const QString kIDFilter = QStringLiteral("dat|*.dat");
// A relative folder, so it lies in the working folder.
const QString kIDFolder = QStringLiteral("ID");

std::filesystem::path chosenPath(const QString& chosen) { return std::filesystem::path(chosen.toStdString()); }

}  // namespace

void TForm1::presetClick(const TPreset& preset)
{
    // The new input is computed from the current one and the preset, then replaces it before the
    // calls below, so whatever they read from the session is already the preset's data.
    session_.inputData() = applyPreset(preset, session_.inputData());
    SetID();
    hidePointerLabels();
    GroupBox5->clearTexts();
    ClearAll();
}

void TForm1::MenuItem12Click()
{
    // A cancelled chooser does not end the command: openIDFile then gets nullopt, and the input it
    // returns still goes into the session and through SetID and ClearAll.
    const std::optional<QString> chosen = dialogs_.askOpenFile(kIDFilter, kIDFolder);
    TIDFileOpening opening;
    try {
        // The result lands in a local first, so when this throws, the session's input and the
        // fields stay as they were.
        opening = openIDFile(chosen ? std::optional(chosenPath(*chosen)) : std::nullopt, session_.inputData());
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
        return;
    }
    session_.inputData() = opening.input;
    // After a cancelled chooser, or a file that cannot be opened, openedLink_ is kept.
    if (chosen && !opening.cannotOpen) {
        // The fields now hold another link than the network's row they came from.
        openedLink_.reset();
        updateNetworkItems();
    }
    // This only informs: the session already holds opening.input, and the steps below run all the
    // same. The size is passed along, so the conversion does not rely on a terminating zero.
    if (opening.cannotOpen)
        dialogs_.showInformation(
            QString::fromUtf8(kDamagedFileMessage.data(), static_cast<qsizetype>(kDamagedFileMessage.size())));
    SetID();
    for (QCheckBox* box : {GroupBox1->CheckBox1, GroupBox1->CheckBox2, GroupBox1->CheckBox3})
        box->setEnabled(false);
    hidePointerLabels();
    ClearAll();
}

void TForm1::MenuItem13Click()
{
    const TInputData& input = session_.inputData();
    const QString proposed = QString::fromStdString(defaultIDFileName(input, todayLocalDate()));
    // Folder and proposed name travel as one path, such as "ID/name.dat", which the Qt dialog
    // service's askSaveFile splits again.
    const std::optional<QString> chosen = dialogs_.askSaveFile(kIDFilter, kIDFolder + "/" + proposed);
    if (!chosen)
        return;
    try {
        saveIDFile(chosenPath(*chosen), input);
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void TForm1::MenuItem14Click()
{
    const TInputData& input = session_.inputData();
    // Read once, before the chooser opens, so the proposed name and the page carry the same date
    // even if midnight passes while the user decides.
    const TCalendarDate today = todayLocalDate();
    const std::optional<QString> chosen =
        dialogs_.askSaveFile(QString(), inLastSaveFolder(QString::fromStdString(defaultReportName(input, today))));
    if (!chosen)
        return;
    // Remembered before anything is written, so the next save starts here even when this report
    // fails.
    rememberSaveFolder(*chosen);
    const std::filesystem::path base = chosenPath(*chosen);

    // CheckBox1 decides the report's first image: the height-map picture, rendered now if none has
    // been drawn yet, or the map view as it stands.
    QImage first;
    if (GroupBox1->CheckBox1->isChecked())
        first = Image1->picture().isNull() ? renderHeightMap(session_.heightMap(), input) : Image1->picture();
    else
        first = MapView1->renderImage();
    const QSize chartSize(kReportChartWidthPx, kReportChartHeightPx);
    // The charts are rendered at the report's fixed size, not at the size of the widgets on
    // screen.
    const TReportImages images{first, chartPicture(*Chart1, createProfileChart, chartSize),
                               chartPicture(*Chart2, createMarginChart, chartSize)};
    try {
        // The page is told which of the two zone views is chosen in the command panel.
        const TReportZoneView zoneView =
            GroupBox1->zoneView().drawsRaster() ? TReportZoneView::raster : TReportZoneView::marks;
        // The whole page text is composed before writeReport runs, so an error thrown while
        // composing it ends the command without that call.
        const std::string page = reportPage(input, session_.linkResults(), today, base, zoneView) +
                                 reportAttributionLines(readDataAttribution(session_.geoDataPath()));
        writeReport(base, images, page);
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
        return;
    }
    // Reached only after a successful write; the path is derived from the same base that
    // writeReport was given.
    dialogs_.openPage(QString::fromStdString(reportPagePath(base).string()));
}

void TForm1::exportClick(TExportFormat format)
{
    // While a command runs, the export ends here without a message, before the chooser opens and
    // before results, profile or zone grid are read.
    if (commandRunning())
        return;
    const std::optional<QString> chosen =
        dialogs_.askSaveFile(exportFilter(format), inLastSaveFolder(proposedExportName(session_.inputData(), format)));
    if (!chosen)
        return;
    rememberSaveFolder(*chosen);
    const TLinkExportSource source{session_.inputData(), session_.linkResults(), session_.pathProfile(),
                                   session_.zoneGrid(), menu_->exports->zones()};
    // From here on this name counts, not the chosen one: it is the file written and the one named
    // in the message.
    const std::filesystem::path file = withExportExtension(chosenPath(*chosen), format);
    try {
        exportLink(file, source);
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
        return;
    }
    std::error_code ignored;
    // The overload with an error code reports failure as an empty path instead of throwing; the
    // message then names the file as it was given.
    const std::filesystem::path written = std::filesystem::absolute(file, ignored);
    dialogs_.showInformation(
        QStringLiteral("Экспорт записан в файл «%1».").arg(QString::fromStdString((written.empty() ? file : written).string())));
}

QString TForm1::inLastSaveFolder(const QString& fileName) const
{
    // With "/data/out" remembered, "a.html" becomes "/data/out/a.html"; before the first save the
    // bare name is proposed.
    return lastSaveFolder_.isEmpty() ? fileName : lastSaveFolder_ + "/" + fileName;
}

void TForm1::rememberSaveFolder(const QString& chosenFile)
{
    // Drops the file name and makes the folder absolute: "/data/out/a.html" leaves "/data/out".
    lastSaveFolder_ = QFileInfo(chosenFile).absolutePath();
}

void TForm1::settingsClick()
{
    TForm7 settings(dialogs_, session_.geoDataPath(), this);
    dialogs_.showModal(settings);
    // The dialog's result is not looked at; if the path is unchanged, useGeoDataFolder returns at
    // once.
    useGeoDataFolder(settings.geoDataPath());
}

void TForm1::buildGeoDataClick()
{
    TGeoDataDialog builder(dialogs_, this);
    dialogs_.showModal(builder);
    // With no folder to use, the present GeoData folder and the loaded data stay.
    if (builder.folderToUse())
        useChosenGeoDataFolder(*builder.folderToUse());
}

void TForm1::fetchGeoDataClick()
{
    const TGeoBounds view = MapView1->visibleArea();
    // The area's four edges go in the order north, south, east, west; they are plain numbers, so a
    // swap would still compile.
    TFetchDialog fetcher(dialogs_, {view.northDeg, view.southDeg, view.eastDeg, view.westDeg}, this);
    dialogs_.showModal(fetcher);
    if (fetcher.folderToUse())
        useChosenGeoDataFolder(*fetcher.folderToUse());
}

// A folder built or fetched and chosen in its dialog becomes the GeoData folder
// of this run and of the next ones (geoData.cfg).
void TForm1::useChosenGeoDataFolder(const std::string& folder)
{
    try {
        writeGeoDataConfig(folder);
    } catch (const TavError& error) {
        // A failed write costs only the choice for later runs; the folder is still used in this
        // one.
        showError(QString::fromUtf8(error.what()));
    }
    useGeoDataFolder(folder);
}

// A new GeoData folder holds other terrain: what was loaded is loaded again,
// and what it lacked is no longer said.
void TForm1::useGeoDataFolder(const std::string& geoDataPath)
{
    // Without this return, closing the settings unchanged would drop the loaded state and mark the
    // results stale.
    if (geoDataPath == session_.geoDataPath())
        return;
    session_.setGeoDataPath(geoDataPath);
    MapView1->setCacheFolder(QString::fromStdString(tileCacheFolder(geoDataPath)));
    MapView1->setHint(geoDataMapHint(geoDataPath));
    // The welcome panel goes away only once the new folder passes the check.
    if (!missingGeoDataFolderProblem(geoDataPath))
        welcome_->hide();
    DataLine->showWarnings({});
    setLoadedState(false);
    markResultsStale("выбрана другая папка GeoData");
}

void TForm1::welcomeOpenFolderClick()
{
    const std::optional<QString> chosen = dialogs_.askFolder(QString());
    if (!chosen)
        return;
    const std::string folder = geoDataPathOfFolder(chosen->toStdString());
    // Checked before useChosenGeoDataFolder, so a folder that fails is neither written to
    // geoData.cfg nor put to use.
    if (const std::optional<QString> missing = missingGeoDataFolderProblem(folder)) {
        showError(*missing);
        return;
    }
    useChosenGeoDataFolder(folder);
}

void TForm1::MenuItem24Click()
{
    TInputData& input = session_.inputData();
    // The same dialog object serves each opening, so it is filled from the session every time;
    // otherwise edits cancelled earlier would show up again.
    form3_->setObstacles(input.obstacles);
    if (dialogs_.showModal(*form3_) == QDialog::Accepted)
        input.obstacles = form3_->obstacles();
}

void TForm1::antennasClick(int station)
{
    TInputData& input = session_.inputData();
    // The station indexes both arrays, so it must be valid in each. The gain is only handed to the
    // dialog; on acceptance just the antenna is written back.
    const auto k = static_cast<std::size_t>(station);
    TAntennaDialog dialog(dialogs_, this);
    dialog.setAntenna(station, input.antennas[k], input.antennaGainDbi[k]);
    if (dialogs_.showModal(dialog) == QDialog::Accepted)
        input.antennas[k] = dialog.antenna();
}

void TForm1::MenuItem21Click() { dialogs_.showModal(*form4_); }

void TForm1::MenuItem22Click() { dialogs_.showModal(*form6_); }

void TForm1::MenuItem23Click() { dialogs_.showModal(*form5_); }

void TForm1::MenuItem71Click() { dialogs_.showModal(*form2_); }

void TForm1::MenuItem72Click() { dialogs_.openPage(kManualPage); }

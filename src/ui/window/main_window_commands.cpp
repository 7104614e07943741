// TForm1: the commands of the command panel ("Загрузить базы", "Рассчитать",
// "Очистить всё", "Стоп") and the two window states.

#include "ui/window/main_window.h"

#include "core/data_warnings.h"
#include "core/path_area.h"
#include "terrain/height_map.h"
#include "ui/window/calc_pipeline.h"
#include "ui/link/chart_views.h"
#include "ui/window/command_panel.h"
#include "ui/window/command_runner.h"
#include "ui/window/data_warning_line.h"
#include "ui/window/geodata_hint.h"
#include "ui/window/dialog_service.h"
#include "ui/link/export_menu.h"
#include "ui/link/field_check_line.h"
#include "ui/pictures/height_map_image.h"
#include "ui/link/input_panel.h"
#include "ui/window/main_menu.h"
#include "ui/mapview/map_view.h"
#include "ui/window/pointer_lock.h"
#include "ui/link/pointer_readouts.h"
#include "ui/link/results_view.h"

#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QStringList>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

QString stageCaption(TCalcStage stage)
{
    switch (stage) {
    case TCalcStage::marginChart: return "Запас по трассе";
    case TCalcStage::zone1: return "Зона 1-й ст.";
    case TCalcStage::zone2: return "Зона 2-й ст.";
    case TCalcStage::zones: return "Зоны 1-й и 2-й ст.";
    }
    return {};
}

TMapEdges visibleEdges(const TMapView& map)
{
    const TGeoBounds bounds = map.visibleArea();
    return {bounds.northDeg, bounds.southDeg, bounds.eastDeg, bounds.westDeg};
}

}  // namespace

// Loaded: "Рассчитать" and the check boxes enabled, "Загрузить базы" disabled;
// not loaded: the other way round. The ticks stay as they are.
void TForm1::setLoadedState(bool loaded)
{
    GroupBox1->Button1->setEnabled(!loaded);
    GroupBox1->Button2->setEnabled(loaded);
    for (QCheckBox* box : {GroupBox1->CheckBox1, GroupBox1->CheckBox2, GroupBox1->CheckBox3})
        box->setEnabled(loaded);
    showStaleLine();  // the step it names follows the buttons
}

// While a command runs, nothing that would change what the worker reads or
// writes can be used: the commands, the fields, the file, preset, provider and
// obstacle menu items, panning and zooming. The calculators and the help stay.
void TForm1::setCommandRunning(bool running)
{
    for (QWidget* command : std::initializer_list<QWidget*>{
             GroupBox1->Button1, GroupBox1->Button2, GroupBox1->Button4, GroupBox1->CheckBox1,
             GroupBox1->CheckBox2, GroupBox1->CheckBox3})
        command->setEnabled(!running);
    GroupBox2->setEnabled(!running);
    for (QAction* item : {menu_->MenuItem12, menu_->MenuItem13, menu_->MenuItem14, menu_->settings, menu_->MenuItem24,
                             menu_->antennas1, menu_->antennas2})
        item->setEnabled(!running);
    for (QAction* item : menu_->presets)
        item->setEnabled(!running);
    for (QAction* item : menu_->providers)
        item->setEnabled(!running);
    menu_->exports->setCommandRunning(running);
    pointerLock_->setLocked(running);
    if (!running)
        GroupBox1->hideProgress();
}

void TForm1::Button1Click()
{
    if (commandRunning())
        return;
    // Without the folder every tile would read as missing: refused, not a sea of zeros.
    if (const std::optional<QString> missing = missingGeoDataFolderMessage(session_.geoDataPath())) {
        showError(*missing + " Базы не загружены.");
        return;
    }
    GroupBox1->Button2->setEnabled(false);
    for (QCheckBox* box : {GroupBox1->CheckBox1, GroupBox1->CheckBox2, GroupBox1->CheckBox3}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    startLoad(visibleEdges(*MapView1), false);
}

void TForm1::startLoad(const TMapEdges& area, bool calculateAfter)
{
    const std::string geoDataPath = session_.geoDataPath();
    auto loaded = std::make_shared<std::optional<THeightMap>>();
    setCommandRunning(true);
    GroupBox1->showProgress("Загрузка баз", 0, 0);
    runner_->start([loaded, geoDataPath, area](std::stop_token) { *loaded = hgtMap(geoDataPath, area); },
                   [this, loaded, calculateAfter](const std::optional<QString>& error) {
                       loadFinished(std::move(*loaded), error, calculateAfter);
                   });
}

// A stopped load is thrown away: the tiles cannot be read half-way. What the
// loaded data lack (terrain tiles, land cover) is named once per load, in the
// data line; a load that "Рассчитать" asked for goes on to the calculation.
void TForm1::loadFinished(std::optional<THeightMap> loaded, const std::optional<QString>& error, bool calculateAfter)
{
    setCommandRunning(false);
    const bool complete = !error && loaded && !runner_->stopRequested();
    if (complete)
        session_.heightMap() = std::move(*loaded);
    setLoadedState(complete);
    const bool calculate = std::exchange(calculateAfterLoad_, false) || calculateAfter;
    if (error)
        showError(*error);
    if (!complete) {
        loadingLinkArea_ = false;
        return;
    }
    GroupBox5->Label74().show();
    GroupBox5->Label81().show();
    DataLine->showWarnings(areaDataWarnings(session_.geoDataPath(), session_.heightMap()));
    if (calculate)
        Button2Click();
}

// Over the note and the data line: a stopped calculation, a load of the
// link's area; it says something else than that the results are out of date.
void TForm1::showStopLine(const QString& text)
{
    staleChange_.clear();
    StopLine->setText(text);
    StopLine->show();
}

// A station outside the loaded area would put the path on blank terrain: the
// map moves to the link and its area (the view around the link with every
// tile the path crosses) is loaded first, and the calculation follows. When
// the link's area is what was loaded last and the path still leaves it, the
// calculation is refused naming the station. Returns whether a load started
// or the calculation was refused.
bool TForm1::loadLinkAreaFirst()
{
    const TInputData& input = session_.inputData();
    const std::optional<std::string> outside = pathOutsideLoadedArea(session_.heightMap(), input);
    if (!outside)
        return false;
    if (loadingLinkArea_) {
        loadingLinkArea_ = false;
        showError(QString::fromStdString(*outside) + " Расчет не выполнен.");
        return true;
    }
    loadingLinkArea_ = true;
    centreMapOnStations();
    const TMapEdges view = visibleEdges(*MapView1);
    const TMapEdges path = pathArea(stationPoint(input, 1), stationPoint(input, 2));
    showStopLine("Станции вне загруженной области: карта перенесена к трассе, базы загружаются для неё.");
    startLoad({std::max(view.north, path.north), std::min(view.south, path.south), std::max(view.east, path.east),
               std::min(view.west, path.west)},
              true);
    return true;
}

void TForm1::Button2Click()
{
    if (commandRunning())
        return;
    if (!GetID()) {
        showError(GroupBox2->checkLine().text() + " Расчет не выполнен.");
        return;
    }
    if (loadLinkAreaFirst())
        return;
    const bool linkAreaLoaded = std::exchange(loadingLinkArea_, false);
    const TZoneViewSettings zoneView = GroupBox1->zoneView();
    const TCalcPlan plan{GroupBox1->CheckBox2->isChecked(), GroupBox1->CheckBox3->isChecked(),
                         visibleEdges(*MapView1), zoneView.gridSide};
    if (!plan.zone1 && !plan.zone2)
        clearZones();  // zones of other inputs would stay on the map as if of these
    const bool onHeightMap = GroupBox1->CheckBox1->isChecked();
    TCommandRunner& runner = *runner_;
    TCalcSteps steps;
    steps.climateReady = [this, &runner, onHeightMap] { runner.post([=, this] { calcClimateReady(onHeightMap); }); };
    delivered_ = {};
    calculatedInput_.reset();
    if (!linkAreaLoaded)
        StopLine->hide();
    steps.traceReady = [this, &runner](TTraceOutput trace) {
        runner.post([this, trace = std::move(trace)] { calcTraceReady(trace); });
    };
    steps.marginReady = [this, &runner](std::vector<TChartSeries> series) {
        runner.post([this, series = std::move(series)] { calcMarginReady(series); });
    };
    steps.zonesReady = [this, &runner, onHeightMap, raster = zoneView.drawsRaster()](TZonesDone zones) {
        runner.post([this, zones = std::move(zones), onHeightMap, raster] {
            menu_->exports->setZones(computedZones(zones.marks));
            calcZonesReady(zones, onHeightMap, raster);
        });
    };

    setCommandRunning(true);
    GroupBox1->showProgress("Расчет трассы", 0, 0);
    runner.start(
        [this, &runner, plan, steps](std::stop_token stop) {
            runCalculation(session_, plan, progressControl(runner, std::move(stop)), steps);
        },
        [this, zonesWanted = plan.zone1 || plan.zone2](const std::optional<QString>& error) {
            calcFinished(error, zonesWanted);
        });
}

// Progress of the margin chart and the zones, at most about a hundred updates
// per stage.
TCalcControl TForm1::progressControl(TCommandRunner& runner, std::stop_token stop)
{
    struct TLastShown {
        TCalcStage stage = TCalcStage::marginChart;
        int done = -1;
    };
    auto last = std::make_shared<TLastShown>();
    TCalcControl control;
    control.stop = std::move(stop);
    control.progress = [this, &runner, last](TCalcStage stage, int done, int total) {
        const int step = std::max(1, total / 100);
        if (stage == last->stage && done != total && done - last->done < step)
            return;
        *last = {stage, done};
        runner.post([this, stage, done, total] { GroupBox1->showProgress(stageCaption(stage), done, total); });
    };
    return control;
}

void TForm1::calcClimateReady(bool onHeightMap)
{
    traceClear();
    setResultsCurrent();
    if (onHeightMap) {
        showHeightMap();
        MapView1->hide();
    } else {
        Image1->hide();
        MapView1->show();
    }
    const TInputData& input = session_.inputData();
    AddLine(false, input.latitude[1], input.longitude[1], input.latitude[2], input.longitude[2]);
}

void TForm1::calcTraceReady(const TTraceOutput& trace)
{
    showSeries(*Chart1, trace.profileSeries);
    GroupBox12->showTexts(trace.panelTexts);
    delivered_.trace = true;
    calculatedInput_ = session_.inputData();
    menu_->exports->setLinkCalculated(true);
}

void TForm1::calcMarginReady(const std::vector<TChartSeries>& series)
{
    showSeries(*Chart2, series);
    delivered_.margin = true;
}

void TForm1::calcFinished(const std::optional<QString>& error, bool zonesWanted)
{
    setCommandRunning(false);
    setLoadedState(true);
    if (error) {
        // The engine names the missing map; the window adds where to get the maps.
        showError(ituMapsMissing(session_.geoDataPath()) ? *error + " " + geoDataMenuHint() : *error);
        return;
    }
    showLinkDataWarnings(zonesWanted);
    const bool earlierZonesKept = !GroupBox5->Label1().isHidden() || !GroupBox5->Label2().isHidden();
    const std::optional<QString> line = stoppedCalculationLine(delivered_, zonesWanted, earlierZonesKept);
    if (runner_->stopRequested() && line)
        showStopLine(*line);
}

// What the data of a calculation and of the loaded area lack goes to the
// data line; a box only when the link's own path crosses a tile without
// terrain, which the model reads as sea at 0 m. Tiles that only the rest of
// the area lacks were named when it was loaded, and stay in the line.
void TForm1::showLinkDataWarnings(bool zones)
{
    const std::string& geoDataPath = session_.geoDataPath();
    const TInputData& input = session_.inputData();
    DataLine->showWarnings(linkDataWarnings(geoDataPath, session_.heightMap(), input, true));
    if (pathTilesWithoutTerrain(geoDataPath, input).empty())
        return;
    QStringList texts;
    for (const std::string& warning : linkDataWarnings(geoDataPath, session_.heightMap(), input, zones))
        texts << QString::fromStdString(warning);
    dialogs_.showWarning(texts.join("\n\n"));
}

void TForm1::StopButtonClick()
{
    if (!commandRunning())
        return;
    runner_->requestStop();
    GroupBox1->showStopping();
}

void TForm1::Button4Click() { ClearAll(); }

// The results panel, the charts and the zones greyed, with a line saying what
// changed and which step comes next, until the next calculation; only when
// something is shown.
void TForm1::markResultsStale(const QString& change)
{
    const bool zonesShown = !GroupBox5->Label1().isHidden() || !GroupBox5->Label2().isHidden();
    if (!delivered_.trace && !zonesShown)
        return;
    setResultsFaded(true);
    staleChange_ = change;
    showStaleLine();
}

// "Рассчитать" works only on loaded data: while the bases have to be loaded
// first, the line says so.
void TForm1::showStaleLine()
{
    if (staleChange_.isEmpty())
        return;
    const QString step = GroupBox1->Button2->isEnabled() ? QStringLiteral("Нажмите «Рассчитать».")
                                                         : QStringLiteral("Нажмите «Загрузить базы», затем «Рассчитать».");
    StopLine->setText("Результаты и зоны устарели: " + staleChange_ + ". " + step);
    StopLine->show();
}

void TForm1::setResultsCurrent()
{
    staleChange_.clear();
    setResultsFaded(false);
}

void TForm1::setResultsFaded(bool faded)
{
    for (QWidget* shown : std::initializer_list<QWidget*>{GroupBox12, Chart1, Chart2, &GroupBox5->Label1(),
                                                          &GroupBox5->Label2()})
        shown->setEnabled(!faded);
    MapView1->setGroupFaded(kZoneOverlayGroup, faded);
    Image1->setFaded(faded);
}

void TForm1::clearZones()
{
    MapView1->removeGroup(kZoneOverlayGroup);
    GroupBox5->Label1().hide();
    GroupBox5->Label2().hide();
}

void TForm1::traceClear()
{
    clearChart(*Chart1);
    clearChart(*Chart2);
    GroupBox12->clear();
    menu_->exports->setLinkCalculated(false);
    menu_->exports->setZones({});
}

void TForm1::ClearAll()
{
    setLoadedState(false);
    for (QCheckBox* box : {GroupBox1->CheckBox1, GroupBox1->CheckBox2, GroupBox1->CheckBox3})
        box->setChecked(false);
    MapView1->removeGroup(kSystemOverlayGroup);
    clearZones();
    setResultsCurrent();
    delivered_ = {};
    StopLine->hide();
    DataLine->showWarnings({});
    Image1->hide();
    MapView1->show();
    GetID();
    centreMapOnStations();
    MapView1->setZoom(session_.inputData().mapZoom);
    placeStationMarkers();
    const TInputData& input = session_.inputData();
    AddLine(false, input.latitude[1], input.longitude[1], input.latitude[2], input.longitude[2]);
    traceClear();
}

void TForm1::hidePointerLabels()
{
    for (QLabel* label : {&GroupBox5->Label74(), &GroupBox5->Label81(), &GroupBox5->Label1(), &GroupBox5->Label2()})
        label->hide();
}

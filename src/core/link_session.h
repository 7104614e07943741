#pragma once
// TLinkSession: one link and everything its calculation produces. It owns the
// records (input data, link results, zone grid, path profile, climate, height
// map, the last model result, the GeoData folder and the two profile flags)
// and runs the steps of the calculation under their own names. Nothing here
// draws: the steps that feed the window return their data (chart series, the
// texts of the results panel, zone marks) and the window draws them.
//
// The calculation (calculate, the engine half of "Рассчитать"; the window
// copies its fields into inputData() first):
//   checkInputForCalculation, geoClim, newProfile from station 1 to station 2
//   with both flags set, Trace12_21 (path analysis and link budget),
//   calcMargin, and when a zone is asked for: both flags cleared, the zone
//   grid of the requested side laid over the visible area, and the requested
//   zones in one pass (commZones).
// hgtMap ("Загрузить базы") must have loaded the area before.
//
// Errors: every step throws TavError with the message the user sees. A failed
// or stopped step leaves the records it had not reached as they were; the
// climate record and the height map are replaced only as a whole, and the
// zone grid only at the end of a complete zone run.
//
// Threads: the margin chart and the zones run on oneTBB workers inside a task
// arena of the session (setThreadCount). A session is not thread-safe: one
// caller at a time, and nothing reads its records while a step runs (a window
// may run calculate on a worker thread and read the records when it returns).
// The link results and the path profile stay those of the station-to-station
// path after the zones: the zone workers build profiles of their own.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <tbb/task_arena.h>

#include "climate/climate_data.h"
#include "climate/climate_map_cache.h"
#include "core/calc_control.h"
#include "core/chart_series.h"
#include "core/comm_zones.h"
#include "base/input_data.h"
#include "core/link_results.h"
#include "core/results_panel.h"
#include "core/zone_grid.h"
#include "core/zone_marks.h"
#include "propagation/all2001.h"
#include "terrain/height_map.h"
#include "terrain/path_profile.h"

// What Trace12_21 gives the window.
struct TTraceOutput {
    std::vector<TChartSeries> profileSeries;  // the eleven series of the profile chart (profile_chart.h)
    TPanelTexts panelTexts;                   // every value label of the results panel
};

struct TCalcRequest {
    bool zone1 = false;  // "Связи 1-й ст"
    bool zone2 = false;  // "Связи 2-й ст"
    // The map area visible at calculation time, over which the zone grid is
    // laid; the loaded area of the height map when not given.
    std::optional<TMapEdges> zoneArea;
    int zoneGridSide = kZoneGridSide;  // one of kZoneGridSides
};

struct TCalcOutput {
    TTraceOutput trace;
    std::vector<TChartSeries> marginSeries;  // Chart2LineSeries1 and 2; empty when stopped before
    std::vector<TZoneMarks> zoneMarks;       // the computed zones, station 1 first
    bool stopped = false;                    // a stop was requested: the run ended early
};

class TLinkSession {
public:
    explicit TLinkSession(std::string geoDataPath = {});
    ~TLinkSession();
    TLinkSession(const TLinkSession&) = delete;
    TLinkSession& operator=(const TLinkSession&) = delete;

    // The records.
    TInputData& inputData() { return inputData_; }
    const TInputData& inputData() const { return inputData_; }
    const TLinkResults& linkResults() const { return linkResults_; }
    TZoneGrid& zoneGrid() { return zoneGrid_; }
    const TZoneGrid& zoneGrid() const { return zoneGrid_; }
    const TPathProfile& pathProfile() const { return pathProfile_; }
    const TClimateData& climateData() const { return climateData_; }
    THeightMap& heightMap() { return heightMap_; }
    const THeightMap& heightMap() const { return heightMap_; }
    // The last model evaluation of the link budget (2->1 without vegetation).
    const TP2001Result& lastModelResult() const { return lastModelResult_; }
    const std::string& geoDataPath() const { return geoDataPath_; }
    void setGeoDataPath(std::string path) { geoDataPath_ = std::move(path); }  // ends with "/"
    TProfileFlags& profileFlags() { return profileFlags_; }
    const TProfileFlags& profileFlags() const { return profileFlags_; }
    bool heightMapLoaded() const { return !heightMap_.terrainMosaic.empty(); }
    // What a zoom change of the map does to the zones: both margin grids to 0.
    void clearZoneMargins()
    {
        zoneGrid_.margin1 = TZoneMargins(zoneGrid_.side);
        zoneGrid_.margin2 = TZoneMargins(zoneGrid_.side);
    }

    // Worker threads of the margin chart and the zones; 0 or less: all cores.
    void setThreadCount(int threads);
    int threadCount() const;

    // The whole calculation; see above. Throws TavError.
    TCalcOutput calculate(const TCalcRequest& request, const TCalcControl& control = {});

    // The steps, for a window that runs them one by one.

    // Loads the terrain and land cover of the area (replaces the height map).
    void hgtMap(const TMapEdges& area);
    // The climate of the current input data (replaces the climate record). The
    // ITU maps are read at the first call and again only when their files
    // change (climate_map_cache.h).
    void geoClim();
    // The profile between two points, with the flags of profileFlags(): the
    // link azimuths in radians go to the link results when computeAzimuths is set.
    void newProfile(TGeoPoint from, TGeoPoint to);
    // Path analysis and link budget of the current profile: every field of the
    // link results; leaves the profile without vegetation (link_budget.h).
    TTraceOutput Trace12_21();
    // The margin chart of the current profile; nullopt when stopped.
    std::optional<std::vector<TChartSeries>> calcMargin(const TCalcControl& control = {});
    // A zone over the current zone grid: fills margin1 (margin2) and returns
    // its marks; nullopt when stopped, the grid then unchanged.
    std::optional<TZoneMarks> commZone1(const TCalcControl& control = {});
    std::optional<TZoneMarks> commZone2(const TCalcControl& control = {});
    // The asked-for zones over the current zone grid in one parallel pass (station 1
    // first): fills their margin grids and returns their marks; nullopt when
    // stopped, the grid then unchanged.
    std::optional<std::vector<TZoneMarks>> commZones(bool zone1, bool zone2, const TCalcControl& control = {});

private:
    std::optional<std::vector<TZoneMarks>> zonesOnGrid(TZoneGrid& grid, std::span<const TZoneStation> stations,
                                                       const TCalcControl& control);
    std::optional<TZoneMarks> commZone(TZoneStation station, const TCalcControl& control);
    bool runZones(const TCalcRequest& request, const TCalcControl& control, TCalcOutput& output);
    void requireHeightMap() const;

    TInputData inputData_;
    TLinkResults linkResults_;
    TZoneGrid zoneGrid_;
    TPathProfile pathProfile_;
    TClimateData climateData_;
    TClimateMapCache climateMaps_;
    THeightMap heightMap_;
    TP2001Result lastModelResult_;
    std::string geoDataPath_;
    TProfileFlags profileFlags_;
    TPathAzimuths linkAzimuths_;  // exact, of the last profile built with azimuths
    TP2001Workspace workspace_;
    std::unique_ptr<tbb::task_arena> arena_;
    int threadCount_ = 0;
};

/*
 * Computes one link from its input record to its results, with the margin chart and zone grid on
 * request. The steps build on each other: the path is checked against the map, the climate is
 * found, and the profile is written into the caller's worker, where path analysis, link budget and
 * margin curves read it. A stop is no exception: it shows as an empty optional, which sets the
 * output's `stopped` and skips the steps after it.
 */
#include "network/network_link.h"

#include <array>

#include "core/comm_zones.h"
#include "core/link_antennas.h"
#include "core/link_budget.h"
#include "core/margin_curves.h"
#include "core/path_analysis.h"
#include "core/path_area.h"
#include "core/path_geometry.h"
#include "base/tav_error.h"

namespace {

// A table's link loads its map view at its mapZoom: a view that does not hold
// the path is the row's to mend.
constexpr const char* kTableViewAdvice =
    "Уменьшите mapZoom этой строки таблицы, чтобы вид карты вмещал обе станции, или удалите столбец mapZoom "
    "(тогда загружается область трассы).";

// Azimuths, path analysis and link budget of the station-to-station path.
TLinkResults linkResults(const TInputData& input, const THeightMap& map, const TClimateData& climate,
                         TNetworkWorker& worker) {
    TLinkResults results;
    const std::optional<TPathAzimuths> azimuths =
        newProfile(worker.profile, map, {input.latitude[1], input.longitude[1]},
                   {input.latitude[2], input.longitude[2]}, input, {true, true});
    results.azimuthDeg[1] = azimuths->forwardRad;
    results.azimuthDeg[2] = azimuths->backwardRad;
    // Path analysis comes before the link budget, and both write into the same `results`. The
    // profile stays in the worker after the return, and marginCurves uses it for the same link.
    analysePath(worker.profile, input, pathGeometry(worker.profile, input), results);
    linkBudget(worker.profile, input, climate, worker.workspace,
               linkAntennaLossDb(input, worker.profile, *azimuths), results);
    return results;
}

std::vector<TZoneStation> zoneStations(const TNetworkLinkRequest& request) {
    std::vector<TZoneStation> stations;
    if (request.zone1) stations.push_back(TZoneStation::station1);
    if (request.zone2) stations.push_back(TZoneStation::station2);
    return stations;
}

// The zone grid over the view, or nullopt when stopped.
std::optional<TZoneGrid> zoneGridOf(const TInputData& input, const TMapEdges& view, const THeightMap& map,
                                    const TClimateData& climate, const TNetworkLinkRequest& request,
                                    const TCalcControl& control) {
    TZoneGrid grid;
    grid.layGrid(view.north, view.south, view.east, view.west, request.zoneGridSide);
    const std::vector<TZoneStation> stations = zoneStations(request);
    std::optional<std::vector<TZoneMargins>> margins = zoneMargins(stations, grid, map, input, climate, control);
    if (!margins) return std::nullopt;
    // Margins come back in the order of `stations`, not by station number. With only station 2
    // requested, element 0 belongs to station 2 and must go to margin2.
    for (std::size_t k = 0; k < stations.size(); ++k)
        (stations[k] == TZoneStation::station1 ? grid.margin1 : grid.margin2) = std::move((*margins)[k]);
    return grid;
}

}  // namespace

TNetworkLinkOutput computeNetworkLink(const TInputData& input, const TMapEdges& view, const THeightMap& map,
                                  const TClimateMaps& climateMaps, const TNetworkLinkRequest& request,
                                  TNetworkWorker& worker, const TCalcControl& control) {
    // Done before the profile is built, so a path that leaves the map ends in an error instead of
    // results.
    if (const std::optional<std::string> outside = pathOutsideLoadedArea(map, input, kTableViewAdvice))
        throw TavError(*outside);
    const TClimateData climate = geoClim(input, climateMaps);
    TNetworkLinkOutput output;
    output.results = linkResults(input, map, climate, worker);
    if (request.margins) {
        std::optional<std::vector<TChartSeries>> series =
            marginCurves(worker.profile, input, output.results, climate, control);
        output.stopped = !series;
        if (series) output.marginSeries = std::move(*series);
    }
    // A stop during the chart leaves the zones out, and the results computed before it stay in the
    // output.
    if (request.zones() && !output.stopped) {
        output.zoneGrid = zoneGridOf(input, view, map, climate, request, control);
        output.stopped = !output.zoneGrid;
    }
    return output;
}

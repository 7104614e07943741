#include "core/path_area.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"

namespace {

// The profile points of the path; only lat and lon are filled.
TPathProfile trackOf(TGeoPoint from, TGeoPoint to) {
    TPathProfile track;
    placeProfilePoints(track, from, to);
    return track;
}

bool loaded(const THeightMap& map) { return !map.terrainMosaic.empty(); }

// Rounding of the track may put a point on the mosaic's edge a few 1e-14
// degrees past it; that far out the sampler still reads the edge samples.
constexpr double kEdgeToleranceDeg = 1e-9;

bool onMosaics(const THeightMap& map, double lat, double lon) {
    return lat >= map.tileLatMin - kEdgeToleranceDeg && lat <= map.tileLatMax + 1.0 + kEdgeToleranceDeg &&
           lon >= map.tileLonMin - kEdgeToleranceDeg && lon <= map.tileLonMax + 1.0 + kEdgeToleranceDeg;
}

std::string degrees(double value) { return formatFixed(value, 5) + "°"; }

std::string loadedAreaText(const THeightMap& map) {
    return "широта " + std::to_string(map.tileLatMin) + "…" + std::to_string(map.tileLatMax + 1) + "°, долгота " +
           std::to_string(map.tileLonMin) + "…" + std::to_string(map.tileLonMax + 1) + "°";
}

std::string stationText(const TInputData& input, int station) {
    const std::string& name = input.stationName[static_cast<std::size_t>(station)];
    return "Станция " + std::to_string(station) + (name.empty() ? "" : " «" + name + "»") + " (широта " +
           degrees(input.latitude[static_cast<std::size_t>(station)]) + ", долгота " +
           degrees(input.longitude[static_cast<std::size_t>(station)]) + ")";
}

// A south or west edge a rounding step below a whole degree is taken as that
// degree, so that a path ending on a tile's edge loads no tile beyond it.
double snappedUp(double edgeDeg) {
    const double whole = std::ceil(edgeDeg);
    return whole - edgeDeg <= kEdgeToleranceDeg ? whole : edgeDeg;
}

}  // namespace

TMapEdges pathArea(TGeoPoint from, TGeoPoint to) {
    const TPathProfile track = trackOf(from, to);
    const auto [south, north] = std::minmax_element(track.lat.begin(), track.lat.end());
    const auto [west, east] = std::minmax_element(track.lon.begin(), track.lon.end());
    return {*north, snappedUp(*south), *east, snappedUp(*west)};
}

bool pathInsideLoadedArea(const THeightMap& map, TGeoPoint from, TGeoPoint to) {
    if (!loaded(map)) return false;
    const TPathProfile track = trackOf(from, to);
    for (std::size_t i = 0; i < track.lat.size(); ++i)
        if (!onMosaics(map, track.lat[i], track.lon[i])) return false;
    return true;
}

TGeoPoint stationPoint(const TInputData& input, int station) {
    const auto k = static_cast<std::size_t>(station);
    return {input.latitude[k], input.longitude[k]};
}

std::optional<std::string> pathOutsideLoadedArea(const THeightMap& map, const TInputData& input,
                                                 const std::string& advice) {
    if (!loaded(map)) return "Базы высот и покрытия не загружены: сначала нажмите «Загрузить базы».";
    const TGeoPoint from = stationPoint(input, 1), to = stationPoint(input, 2);
    if (pathInsideLoadedArea(map, from, to)) return std::nullopt;
    const std::string area = loadedAreaText(map);
    for (const int station : {1, 2})
        if (!onMosaics(map, input.latitude[static_cast<std::size_t>(station)],
                       input.longitude[static_cast<std::size_t>(station)]))
            return stationText(input, station) + " вне загруженной области рельефа (" + area +
                   "): трасса считалась бы по пустым плиткам. " + advice;
    return "Трасса между станциями выходит за загруженную область рельефа (" + area +
           "): трасса считалась бы по пустым плиткам. " + advice;
}

/*
 * Looks up climate values at a point by interpolating digital maps, with a time percentage for
 * FoEs and a nearest-cell code for the troposcatter zone.
 */
#include "propagation/point_climate.h"

#include <cmath>

#include "climate/itu_map_files.h"

namespace {

double climateMapAt(const TP2001Maps& maps, TItuMapIndex map, TLatLon point) {
    return digMapValue(maps.climate.maps.at(map), point.latDeg, point.lonDeg);
}

}  // namespace

TRainClimate rainClimateAt(const TP2001Maps& maps, TLatLon point) {
    return {climateMapAt(maps, kPr6, point), climateMapAt(maps, kMt, point), climateMapAt(maps, kBeta, point),
            climateMapAt(maps, kH0, point)};
}

double surfaceVapourAt(const TP2001Maps& maps, TLatLon point) { return climateMapAt(maps, kSurfWv, point); }

double foEsAt(const TP2001Maps& maps, double p, TLatLon point) {
    // The maps of 0.1, 1, 10 and 50 %: the pair below 1 %, between 1 and 10 %, or above 10 %.
    const std::size_t first = p < 1 ? 0 : (p > 10 ? 2 : 1);
    // Neighbouring maps share an end percentage, so the result stays continuous at p = 1 and 10.
    constexpr double kPercents[] = {0.1, 1, 10, 50};
    const double p1 = kPercents[first], p2 = kPercents[first + 1];
    const auto& foEs = maps.complete.foEs;
    const double F1 = digMapValue(foEs[first], point.latDeg, point.lonDeg);
    const double F2 = digMapValue(foEs[first + 1], point.latDeg, point.lonDeg);
    // The weight is linear in log10(p), so p must be above 0: p = 5 gives log10(5) / log10(10) =
    // 0.699, while p = 0.01 gives -1, extrapolating to 2 F1 - F2.
    return F1 + (F2 - F1) * std::log10(p / p1) / std::log10(p2 / p1);  // (G.1.1)
}

int tropoClimZoneAt(const TP2001Maps& maps, TLatLon point) {
    const int z = maps.complete.tropoClim.zoneAt(point.latDeg, point.lonDeg);
    return z >= 0 && z <= 6 ? z : 0;
}

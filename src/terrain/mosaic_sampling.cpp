#include "terrain/mosaic_sampling.h"

#include <algorithm>
#include <cmath>

#include "terrain/tiles.h"

namespace {

// The two mosaic lines used around a fractional position; at and beyond the
// edges the two outermost lines. NaN goes to the first pair.
struct TBracket {
    double lower, upper;
};

TBracket bracket(double position, int last) {
    double lower = std::floor(position);
    if (!(lower >= 0)) lower = 0;
    if (lower + 1 > last) lower = last - 1;
    return {lower, lower + 1};
}

int nearestLine(double position, int last) {
    const double rounded = std::nearbyint(position);
    return rounded >= 0 ? static_cast<int>(std::min(rounded, static_cast<double>(last))) : 0;
}

}  // namespace

double terrainAt(const THeightMap& map, double lat, double lon) {
    const double y = (lat - map.tileLatMin) * kTileLast;
    const double x = (lon - map.tileLonMin) * kTileLast;
    const TBracket r = bracket(y, map.mosaicLastRow);
    const TBracket c = bracket(x, map.mosaicLastCol);
    const auto at = [&map](double row, double col) -> double {
        return map.terrainMosaic(static_cast<int>(row), static_cast<int>(col));
    };
    return at(r.lower, c.lower) * (r.upper - y) * (c.upper - x) + at(r.upper, c.lower) * (y - r.lower) * (c.upper - x) +
           at(r.lower, c.upper) * (r.upper - y) * (x - c.lower) + at(r.upper, c.upper) * (y - r.lower) * (x - c.lower);
}

std::uint8_t coverAt(const THeightMap& map, double lat, double lon) {
    const double y = (lat - map.tileLatMin) * kTileLast;
    const double x = (lon - map.tileLonMin) * kTileLast;
    return map.coverMosaic(nearestLine(y, map.mosaicLastRow), nearestLine(x, map.mosaicLastCol));
}

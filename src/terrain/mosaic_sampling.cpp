#include "terrain/mosaic_sampling.h"

#include "terrain/tiles.h"

namespace {

// The two mosaic lines used around a fractional position; at and beyond the
// edges the two outermost lines. NaN goes to the first pair. Inside the mosaic
// the position is not negative, so truncation is floor: floor and nearbyint
// are library calls on baseline x86-64, and these run for every profile point.
struct TBracket {
    double lower, upper;
};

TBracket bracket(double position, int last) {
    double lower = 0;
    if (position >= last)
        lower = last - 1;
    else if (position >= 0)
        lower = static_cast<int>(position);
    return {lower, lower + 1};
}

// Halves go to the even line, as nearbyint rounds.
int nearestLine(double position, int last) {
    if (!(position >= 0)) return 0;
    if (position >= last) return last;
    const int whole = static_cast<int>(position);
    const double fraction = position - whole;  // exact
    // Without branches: which way a point rounds is a coin toss for the predictor.
    return whole + static_cast<int>(fraction > 0.5) + static_cast<int>(fraction == 0.5 && (whole & 1) != 0);
}

}  // namespace

TMosaicPosition mosaicPosition(const THeightMap& map, double lat, double lon) {
    return {(lat - map.tileLatMin) * kTileLast, (lon - map.tileLonMin) * kTileLast};
}

double terrainAt(const THeightMap& map, TMosaicPosition position) {
    const auto [y, x] = position;
    const TBracket r = bracket(y, map.mosaicLastRow);
    const TBracket c = bracket(x, map.mosaicLastCol);
    const auto at = [&map](double row, double col) -> double {
        return map.terrainMosaic(static_cast<int>(row), static_cast<int>(col));
    };
    return at(r.lower, c.lower) * (r.upper - y) * (c.upper - x) + at(r.upper, c.lower) * (y - r.lower) * (c.upper - x) +
           at(r.lower, c.upper) * (r.upper - y) * (x - c.lower) + at(r.upper, c.upper) * (y - r.lower) * (x - c.lower);
}

std::uint8_t coverAt(const THeightMap& map, TMosaicPosition position) {
    return map.coverMosaic(nearestLine(position.y, map.mosaicLastRow), nearestLine(position.x, map.mosaicLastCol));
}

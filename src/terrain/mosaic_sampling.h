#pragma once
// Reading the mosaics of a THeightMap at any point, in degrees. The mosaic
// position is row y = (lat - tileLatMin) * 1200 and column
// x = (lon - tileLonMin) * 1200.
// A sampler only reads the height map, and several threads may read through
// samplers at once. The mosaics must be loaded (not empty).
//
// TMosaicSampler holds what every read needs from the map (the lines' first
// samples, their length, the last row and column) and reads inline: a profile
// samples both mosaics at every point.

#include <cstddef>
#include <cstdint>

#include "terrain/height_map.h"

// A point's fractional position on the mosaics, worked out once for both.
struct TMosaicPosition {
    double y = 0;  // row
    double x = 0;  // column
};

class TMosaicSampler {
public:
    explicit TMosaicSampler(const THeightMap& map);

    TMosaicPosition position(double lat, double lon) const {
        return {(lat - latMin_) * kLinesPerDegree, (lon - lonMin_) * kLinesPerDegree};
    }

    // Terrain height, m: bilinear between the four samples around the point.
    // At and beyond the mosaic's edges the two outermost rows (columns) are
    // used with the unclamped position, so a point outside is extrapolated
    // linearly.
    double terrain(TMosaicPosition position) const {
        const auto [y, x] = position;
        const TLines r = lines(y, lastRow_);
        const TLines c = lines(x, lastCol_);
        const std::int16_t* lower = terrain_ + static_cast<std::size_t>(r.lower) * stride_;
        const std::int16_t* upper = lower + stride_;
        const auto left = static_cast<std::size_t>(c.lower);
        const double lowerLeft = lower[left], upperLeft = upper[left];
        const double lowerRight = lower[left + 1], upperRight = upper[left + 1];
        return lowerLeft * (r.upper - y) * (c.upper - x) + upperLeft * (y - r.lower) * (c.upper - x) +
               lowerRight * (r.upper - y) * (x - c.lower) + upperRight * (y - r.lower) * (x - c.lower);
    }

    // Land-cover code of the nearest mosaic cell (halves to even); a point
    // outside takes the nearest edge cell.
    std::uint8_t cover(TMosaicPosition position) const {
        return cover_[static_cast<std::size_t>(nearestLine(position.y, lastRow_)) * coverStride_ +
                      static_cast<std::size_t>(nearestLine(position.x, lastCol_))];
    }

private:
    static constexpr double kLinesPerDegree = 1200;

    // The two mosaic lines used around a fractional position; at and beyond
    // the edges the two outermost lines. NaN goes to the first pair. Inside the
    // mosaic the position is not negative, so truncation is floor: floor and
    // nearbyint are library calls on baseline x86-64.
    struct TLines {
        double lower, upper;
    };
    static TLines lines(double position, int last) {
        double lower = 0;
        if (position >= last)
            lower = last - 1;
        else if (position >= 0)
            lower = static_cast<int>(position);
        return {lower, lower + 1};
    }

    // Halves go to the even line, as nearbyint rounds.
    static int nearestLine(double position, int last) {
        if (!(position >= 0)) return 0;
        if (position >= last) return last;
        const int whole = static_cast<int>(position);
        const double fraction = position - whole;  // exact
        // Without branches: which way a point rounds is a coin toss for the predictor.
        return whole + static_cast<int>(fraction > 0.5) + static_cast<int>(fraction == 0.5 && (whole & 1) != 0);
    }

    const std::int16_t* terrain_;
    const std::uint8_t* cover_;
    std::size_t stride_, coverStride_;
    int lastRow_, lastCol_;
    double latMin_, lonMin_;
};

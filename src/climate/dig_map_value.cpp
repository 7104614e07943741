#include "climate/dig_map_value.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "climate/map_numbers.h"
#include "base/tav_error.h"

namespace {

void requireOnGrid(const std::string& path, double latDeg, double lonDeg) {
    const bool latOk = latDeg >= -90 && latDeg <= 90;
    const bool lonOk = lonDeg >= -360 && lonDeg <= 360;
    if (!latOk || !lonOk) {
        throw TavError("Точка (широта " + mapNumberText(latDeg) + ", долгота " + mapNumberText(lonDeg) +
                       ") лежит вне карты МСЭ-R «" + path +
                       "»: широта должна быть от -90 до 90, долгота от -360 до 360.");
    }
}

// The two grid lines around a fractional position; at the far edge of the grid
// (position == last) the last two lines are taken, so the weight falls wholly
// on the last one.
struct TBracket {
    double lo, hi;
};

TBracket bracket(double position, double last) {
    TBracket b{std::floor(position), std::floor(position) + 1};
    if (b.hi > last) {
        b.hi = last;
        b.lo = last - 1;
    }
    return b;
}

double lastRow(double deltaDeg) { return std::nearbyint(180 / deltaDeg); }
double lastColumn(double deltaDeg) { return std::nearbyint(360 / deltaDeg); }
std::size_t rowLength(double deltaDeg) { return static_cast<std::size_t>(lastColumn(deltaDeg)) + 1; }

}  // namespace

TDigMap readDigMap(const std::string& path, double deltaDeg) {
    return {path, deltaDeg, readMapNumbers(path, static_cast<std::size_t>(lastRow(deltaDeg) + 1) * rowLength(deltaDeg))};
}

double digMapValue(const TDigMap& map, double latDeg, double lonDeg) {
    requireOnGrid(map.path, latDeg, lonDeg);
    if (lonDeg < 0) lonDeg += 360;
    const std::size_t length = rowLength(map.deltaDeg);
    const auto at = [&](double i, double j) {
        return map.values[static_cast<std::size_t>(i) * length + static_cast<std::size_t>(j)];
    };

    const double y = (90 - latDeg) / map.deltaDeg;
    const double x = lonDeg / map.deltaDeg;
    const auto [y0, y1] = bracket(y, lastRow(map.deltaDeg));
    const auto [x0, x1] = bracket(x, lastColumn(map.deltaDeg));
    return at(y0, x0) * (y1 - y) * (x1 - x) + at(y1, x0) * (y - y0) * (x1 - x) +
           at(y0, x1) * (y1 - y) * (x - x0) + at(y1, x1) * (y - y0) * (x - x0);
}

// The point is checked before the file is read, so an off-grid point is
// reported as such whatever the state of the file.
double digMapValue(const std::string& path, double deltaDeg, double latDeg, double lonDeg) {
    requireOnGrid(path, latDeg, lonDeg);
    return digMapValue(readDigMap(path, deltaDeg), latDeg, lonDeg);
}

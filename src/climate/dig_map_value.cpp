#include "climate/dig_map_value.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

#include "climate/map_numbers.h"
#include "core/tav_error.h"

namespace {

std::string shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void requireOnGrid(const std::string& path, double latDeg, double lonDeg) {
    const bool latOk = latDeg >= -90 && latDeg <= 90;
    const bool lonOk = lonDeg >= -360 && lonDeg <= 360;
    if (!latOk || !lonOk) {
        throw TavError("Точка (широта " + shortest(latDeg) + ", долгота " + shortest(lonDeg) +
                       ") лежит вне карты ITU «" + path +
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

}  // namespace

double digMapValue(const std::string& path, double deltaDeg, double latDeg, double lonDeg) {
    requireOnGrid(path, latDeg, lonDeg);
    if (lonDeg < 0) lonDeg += 360;
    const double rows = std::nearbyint(180 / deltaDeg);  // index of the last row
    const double cols = std::nearbyint(360 / deltaDeg);  // index of the last column
    const auto rowLength = static_cast<std::size_t>(cols) + 1;
    const std::vector<double> V =
        readMapNumbers(path, (static_cast<std::size_t>(rows) + 1) * rowLength);
    const auto at = [&](double i, double j) {
        return V[static_cast<std::size_t>(i) * rowLength + static_cast<std::size_t>(j)];
    };

    const double y = (90 - latDeg) / deltaDeg;
    const double x = lonDeg / deltaDeg;
    const auto [y0, y1] = bracket(y, rows);
    const auto [x0, x1] = bracket(x, cols);
    return at(y0, x0) * (y1 - y) * (x1 - x) + at(y1, x0) * (y - y0) * (x1 - x) +
           at(y0, x1) * (y1 - y) * (x - x0) + at(y1, x1) * (y - y0) * (x - x0);
}

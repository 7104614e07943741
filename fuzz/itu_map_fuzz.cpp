// An ITU digital map on any text, read on a 45-degree grid (5 rows of 9 values)
// so that small inputs fill it. A map that is read gives at every point of the
// globe a value between the smallest and the largest of its grid values, as a
// bilinear interpolation must.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "climate/dig_map_value.h"
#include "climate/map_numbers.h"
#include "base/tav_error.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

namespace {

constexpr double kDeltaDeg = 45;
constexpr std::size_t kGridValues = 5 * 9;
const std::string kMapFile = "map.txt";

// The grid's corners and edges (90 S and 360 E take the last two lines), a
// western longitude and points between grid lines.
constexpr std::array<std::pair<double, double>, 7> kPoints{{
    {90, 0}, {-90, 360}, {0, -180}, {-90, -360}, {12.5, 100.25}, {-44.999, 359.999}, {89.9, -0.1},
}};

bool withinGridRange(double value, double lo, double hi)
{
    // Rounding of the weights may step past an end by a few units in the last place.
    const double slack = 1e-12 * std::max(std::abs(lo), std::abs(hi));
    return value >= lo - slack && value <= hi + slack;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWorkFile(kMapFile, bytesText(data, size));
    std::vector<double> grid;
    try {
        grid = readMapNumbers(kMapFile, kGridValues);
    } catch (const TavError&) {
        return 0;
    }
    const auto [lo, hi] = std::minmax_element(grid.begin(), grid.end());
    for (const auto& [latDeg, lonDeg] : kPoints) {
        double value = 0;
        try {
            value = digMapValue(kMapFile, kDeltaDeg, latDeg, lonDeg);
        } catch (const TavError& e) {
            requireProperty(false, std::string("a map whose numbers read is refused: ") + e.what());
        }
        requireProperty(withinGridRange(value, *lo, *hi), "a map value lies outside the range of the grid");
    }
    return 0;
}

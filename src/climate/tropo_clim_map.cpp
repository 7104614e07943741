/*
 * Keeps the zone codes as bytes and finds the one for a point by index arithmetic on the grid of
 * kTropoClimFile. read guarantees a full grid of whole codes, which zoneAt relies on when it
 * indexes without a bounds check; a default-constructed map holds no zones and must not be asked.
 */
#include "climate/tropo_clim_map.h"

#include <algorithm>
#include <cmath>

#include "base/tav_error.h"
#include "climate/itu_map.h"
#include "climate/map_numbers.h"

namespace {

constexpr const TItuMapFile& kTropoClimFile = kCompleteModelMapFiles[kTropoClim];

// Index of the cell holding `offset` (degrees from the grid's first edge) in
// cells of `delta` degrees: the lower index on a border, as ceil(x / delta) - 1.
long cellIndex(double offset, double delta, long cells) {
    // With cells of 0.5, offset 0.6 gives ceil(1.2) - 1 = 1 and the border 0.5 gives 0. Offset 0
    // would give -1 and is raised to 0. Clamping comes before the cast, so a far-off latitude
    // cannot overflow long.
    const double index = std::clamp(std::ceil(offset / delta) - 1, 0.0, static_cast<double>(cells - 1));
    return static_cast<long>(index);
}

}  // namespace

TTropoClimMap TTropoClimMap::read(const std::string& path) {
    const std::vector<double> values = readItuMapValues(path, kTropoClimFile);
    TTropoClimMap map;
    map.zones_.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k] != std::floor(values[k]))
            throw TavError("Файл карты МСЭ-R «" + path + "»: значение " + mapNumberText(values[k]) + " в узле " +
                           std::to_string(k + 1) + " не является кодом климатической зоны (целым от 0 до 6).");
        map.zones_.push_back(static_cast<std::uint8_t>(values[k]));
    }
    return map;
}

int TTropoClimMap::zoneAt(double latDeg, double lonDeg) const {
    const double delta = kTropoClimFile.deltaDeg;
    const long rows = static_cast<long>(kTropoClimFile.rows()), columns = static_cast<long>(kTropoClimFile.columns());
    // Longitude into [-180, 180).
    const double lon = lonDeg - 360 * std::floor((lonDeg + 180) / 360);
    const long row = cellIndex(90 - latDeg, delta, rows);
    // Longitude 190 has become -170, so the offset is 10 and the column ceil(20) - 1 = 19.
    const long column = cellIndex(lon + 180, delta, columns);
    return zones_[static_cast<std::size_t>(row * columns + column)];
}

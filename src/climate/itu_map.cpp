/*
 * Reads a map's numbers and passes them on only when each lies within the inclusive range its
 * TItuMapFile allows. For a value outside it, the position in the list is turned back into a
 * latitude and longitude, so that the message can say where on the map the value stands.
 */
#include "climate/itu_map.h"

#include "climate/map_numbers.h"
#include "base/tav_error.h"

namespace {

// Latitude and longitude of the grid point of value `index`, degrees.
struct TGridPoint {
    double latDeg, lonDeg;
};

TGridPoint gridPointOf(const TItuMapFile& file, std::size_t index) {
    const double row = static_cast<double>(index / file.columns());
    const double column = static_cast<double>(index % file.columns());
    // With 0.5 degree cells, index 0 gives 89.75 and -179.75; a grid of nodes starts at 90 and 0
    // instead, and its longitudes run up to 360.
    if (file.grid == TMapGrid::cellCentres)
        return {90 - (row + 0.5) * file.deltaDeg, -180 + (column + 0.5) * file.deltaDeg};
    return {90 - row * file.deltaDeg, column * file.deltaDeg};
}

[[noreturn]] void refuseValue(const std::string& path, const TItuMapFile& file, std::size_t index, double value) {
    const TGridPoint point = gridPointOf(file, index);
    const std::string unit = *file.unit ? std::string(" ") + file.unit : std::string();
    throw TavError("Файл карты МСЭ-R «" + path + "»: значение " + mapNumberText(value) + " в узле " +
                   std::to_string(index + 1) + " (широта " + mapNumberText(point.latDeg) + "°, долгота " +
                   mapNumberText(point.lonDeg) + "°) вне возможного для этой карты: от " + mapNumberText(file.lowest) +
                   " до " + mapNumberText(file.highest) + unit + ".");
}

}  // namespace

std::vector<double> readItuMapValues(const std::string& path, const TItuMapFile& file) {
    std::vector<double> values = readMapNumbers(path, file.gridValues());
    // Written as a negated "inside" test, so that a NaN, which fails both comparisons, would be
    // refused as well.
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!(values[k] >= file.lowest && values[k] <= file.highest)) refuseValue(path, file, k, values[k]);
    return values;
}

TDigMap readItuMap(const std::string& path, const TItuMapFile& file) {
    return {path, file.deltaDeg, readItuMapValues(path, file)};
}

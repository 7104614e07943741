#include "climate/itu_map.h"

#include <cmath>

#include "climate/map_numbers.h"
#include "base/tav_error.h"

namespace {

[[noreturn]] void refuseValue(const TDigMap& map, const TItuMapFile& file, std::size_t index) {
    const std::size_t rowLength = static_cast<std::size_t>(std::lround(360 / map.deltaDeg)) + 1;
    const std::size_t row = index / rowLength, column = index % rowLength;
    const double latDeg = 90 - static_cast<double>(row) * map.deltaDeg;
    const double lonDeg = static_cast<double>(column) * map.deltaDeg;
    const std::string unit = *file.unit ? std::string(" ") + file.unit : std::string();
    throw TavError("Файл карты МСЭ-R «" + map.path + "»: значение " + mapNumberText(map.values[index]) + " в узле " +
                   std::to_string(index + 1) + " (широта " + mapNumberText(latDeg) + "°, долгота " + mapNumberText(lonDeg) +
                   "°) вне возможного для этой карты: от " + mapNumberText(file.lowest) + " до " +
                   mapNumberText(file.highest) + unit + ".");
}

}  // namespace

TDigMap readItuMap(const std::string& path, const TItuMapFile& file) {
    TDigMap map = readDigMap(path, file.deltaDeg);
    for (std::size_t k = 0; k < map.values.size(); ++k)
        if (!(map.values[k] >= file.lowest && map.values[k] <= file.highest)) refuseValue(map, file, k);
    return map;
}

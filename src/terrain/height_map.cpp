#include "terrain/height_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/tav_error.h"
#include "terrain/land_cover.h"
#include "terrain/tiles.h"

namespace {

constexpr double kMosaicByteLimit = 2.0 * 1024 * 1024 * 1024;
constexpr int kMosaicBytesPerCell = sizeof(std::int16_t) + sizeof(std::uint8_t);

std::string fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

bool within(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

void checkEdges(const TMapEdges& view) {
    if (!within(view.north, 90) || !within(view.south, 90) || !within(view.east, 360) || !within(view.west, 360))
        throw TavError("Границы области карты вне допустимых значений: север " + fixed(view.north, 6) + "°, юг " +
                       fixed(view.south, 6) + "°, восток " + fixed(view.east, 6) + "°, запад " + fixed(view.west, 6) +
                       "°.");
    if (view.north < view.south)
        throw TavError("Северный край области карты (" + fixed(view.north, 6) + "°) южнее южного (" +
                       fixed(view.south, 6) + "°).");
    if (view.east < view.west)
        throw TavError("Восточный край области карты (" + fixed(view.east, 6) + "°) западнее западного (" +
                       fixed(view.west, 6) + "°). Сдвиньте карту так, чтобы область не пересекала меридиан 180°.");
}

void checkMosaicSize(const THeightMap& map) {
    const double cells = (map.mosaicLastRow + 1.0) * (map.mosaicLastCol + 1.0);
    const double bytes = cells * kMosaicBytesPerCell;
    if (bytes > kMosaicByteLimit)
        throw TavError("Область карты слишком велика: " + fixed(map.north - map.south, 2) + "° по широте на " +
                       fixed(map.east - map.west, 2) + "° по долготе, для её высот и покрытия нужно " +
                       fixed(bytes / (1024.0 * 1024 * 1024), 1) + " ГБ памяти (допустимо 2 ГБ). Увеличьте масштаб карты.");
}

void setArea(THeightMap& map, const TMapEdges& view) {
    map.north = view.north;
    map.south = view.south;
    map.east = view.east;
    map.west = view.west;
    map.tileLatMin = static_cast<std::int32_t>(std::floor(map.south));
    map.tileLatMax = static_cast<std::int32_t>(std::floor(map.north));
    map.tileLonMin = static_cast<std::int32_t>(std::floor(map.west));
    map.tileLonMax = static_cast<std::int32_t>(std::floor(map.east));
    map.mosaicLastRow = (map.tileLatMax - map.tileLatMin + 1) * kTileLast;
    map.mosaicLastCol = (map.tileLonMax - map.tileLonMin + 1) * kTileLast;
}

// Tile rows run north to south, mosaic rows south to north; the tile placed
// later wins on the shared edge rows and columns.
template <class T>
void placeTile(TGrid2D<T>& mosaic, const TGrid2D<T>& tile, int firstRow, int firstCol) {
    for (int i = 0; i < kTileSide; ++i) {
        const std::span<const T> source = tile.row(kTileLast - i);
        std::copy(source.begin(), source.end(), mosaic.row(firstRow + i).begin() + firstCol);
    }
}

template <class T, class TLoader>
TGrid2D<T> buildMosaic(const THeightMap& map, const std::string& geoDataPath, TLoader loadTile) {
    TGrid2D<T> mosaic(map.mosaicLastRow + 1, map.mosaicLastCol + 1);
    for (std::int32_t lat = map.tileLatMin; lat <= map.tileLatMax; ++lat)
        for (std::int32_t lon = map.tileLonMin; lon <= map.tileLonMax; ++lon)
            placeTile(mosaic, loadTile(geoDataPath, tileName(lat, lon)), (lat - map.tileLatMin) * kTileLast,
                      (lon - map.tileLonMin) * kTileLast);
    return mosaic;
}

// Nearest mosaic index of each height-map line; the clamp only guards against
// rounding at the very edges of the mosaic.
std::vector<int> pickedIndices(double first, double step, double sign, int tileMin, int last) {
    std::vector<int> indices(kHeightMapSide);
    for (int k = 0; k < kHeightMapSide; ++k) {
        const double picked = std::nearbyint((first + sign * (k * step) - tileMin) * kTileLast);
        indices[static_cast<std::size_t>(k)] = static_cast<int>(std::clamp(picked, 0.0, static_cast<double>(last)));
    }
    return indices;
}

void drawHeightMap(THeightMap& map) {
    map.cellLat = (map.north - map.south) * (1.0 / kHeightMapLast);
    map.cellLon = (map.east - map.west) * (1.0 / kHeightMapLast);
    const std::vector<int> rows = pickedIndices(map.north, map.cellLat, -1, map.tileLatMin, map.mosaicLastRow);
    const std::vector<int> cols = pickedIndices(map.west, map.cellLon, +1, map.tileLonMin, map.mosaicLastCol);
    for (int x = 0; x < kHeightMapSide; ++x) {
        const int col = cols[static_cast<std::size_t>(x)];
        for (int y = 0; y < kHeightMapSide; ++y) {
            const int row = rows[static_cast<std::size_t>(y)];
            map.height(x, y) = map.terrainMosaic(row, col);
            map.landCover(x, y) = map.coverMosaic(row, col);
            map.coverName(x, y) = coverName(map.landCover(x, y));
        }
    }
}

}  // namespace

THeightMap hgtMap(const std::string& geoDataPath, const TMapEdges& view) {
    checkEdges(view);
    THeightMap map;
    setArea(map, view);
    checkMosaicSize(map);
    map.terrainMosaic = buildMosaic<std::int16_t>(map, geoDataPath, loadTerrainTile);
    map.coverMosaic = buildMosaic<std::uint8_t>(map, geoDataPath, loadCoverTile);
    drawHeightMap(map);
    return map;
}

/*
 * Builds the height map of a view in two stages. The whole one-degree tiles the view touches are
 * first joined into a terrain and a land-cover mosaic of the same shape, then a fixed number of
 * lines is picked from both by nearest index. The edges and the memory need are checked before a
 * tile is read, and a bad view ends in TavError. The result owns the mosaics as well as the picked
 * cells.
 */
#include "terrain/height_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/tav_error.h"
#include "terrain/land_cover.h"
#include "terrain/tiles.h"

namespace {

constexpr double kMosaicByteLimit = 2.0 * 1024 * 1024 * 1024;
// Both mosaics are held at the same time, so a cell costs 2 + 1 bytes.
constexpr int kMosaicBytesPerCell = sizeof(std::int16_t) + sizeof(std::uint8_t);

std::string fixed(double value, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the string ends at the returned pointer.
    return std::string(text, result.ptr);
}

// NaN and infinities fail too, so the order checks and the integer casts that follow get finite
// numbers.
bool within(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

void checkEdges(const TMapEdges& view) {
    if (!within(view.north, 90) || !within(view.south, 90) || !within(view.east, 360) || !within(view.west, 360))
        throw TavError("Границы области карты вне допустимых значений: север " + fixed(view.north, 6) + "°, юг " +
                       fixed(view.south, 6) + "°, восток " + fixed(view.east, 6) + "°, запад " + fixed(view.west, 6) +
                       "°.");
    if (view.north < view.south)
        throw TavError("Северный край области карты (" + fixed(view.north, 6) + "°) южнее южного (" +
                       fixed(view.south, 6) + "°).");
    // West 170 with east -170 stops here, since the tile loops and column indices need east not
    // less than west. Equal edges pass.
    if (view.east < view.west)
        throw TavError("Восточный край области карты (" + fixed(view.east, 6) + "°) западнее западного (" +
                       fixed(view.west, 6) + "°). Сдвиньте карту так, чтобы область не пересекала меридиан 180°.");
}

// The tile block an area touches.
struct TTileBlock {
    std::int32_t latMin, latMax, lonMin, lonMax;
    std::int32_t lastRow, lastCol;
};

// Rounds down, not towards zero, so west = -0.5 gives tile -1. South 55.2 and north 56.7 give
// latMin 55, latMax 56 and lastRow = 2 * kTileLast. A north edge of exactly 56 still brings in
// tile 56.
TTileBlock tileBlockOf(const TMapEdges& view) {
    TTileBlock block{};
    block.latMin = static_cast<std::int32_t>(std::floor(view.south));
    block.latMax = static_cast<std::int32_t>(std::floor(view.north));
    block.lonMin = static_cast<std::int32_t>(std::floor(view.west));
    block.lonMax = static_cast<std::int32_t>(std::floor(view.east));
    block.lastRow = (block.latMax - block.latMin + 1) * kTileLast;
    block.lastCol = (block.lonMax - block.lonMin + 1) * kTileLast;
    return block;
}

void checkMosaicSize(const TMapEdges& view, const TTileBlock& block) {
    // Worked out in double, so a huge area cannot overflow an integer before it is compared with
    // the limit. The + 1 turns a last index into a count.
    const double cells = (block.lastRow + 1.0) * (block.lastCol + 1.0);
    const double bytes = cells * kMosaicBytesPerCell;
    if (bytes > kMosaicByteLimit)
        throw TavError("Область карты слишком велика: " + fixed(view.north - view.south, 2) + "° по широте на " +
                       fixed(view.east - view.west, 2) + "° по долготе, для её высот и покрытия нужно " +
                       fixed(bytes / (1024.0 * 1024 * 1024), 1) + " ГБ памяти (допустимо 2 ГБ). Увеличьте масштаб карты.");
}

// Tile rows run north to south, mosaic rows south to north; the tile written
// later wins on the shared edge rows and columns. The tiles cover every cell
// of the mosaic, so it needs no clearing first. `told` gets what the reader
// returns for each tile, in the order read.
template <class T, class TReader, class TTold>
TGrid2D<T> buildMosaic(const TTileBlock& block, const std::string& geoDataPath, TReader readTile, TTold told) {
    auto mosaic = TGrid2D<T>::forOverwrite(block.lastRow + 1, block.lastCol + 1);
    // This order settles the shared edges: the northern tile overwrites the row it shares with the
    // southern one, and the eastern tile the shared column.
    for (std::int32_t lat = block.latMin; lat <= block.latMax; ++lat)
        for (std::int32_t lon = block.lonMin; lon <= block.lonMax; ++lon) {
            const int firstRow = (lat - block.latMin) * kTileLast;
            const auto firstCol = static_cast<std::size_t>((lon - block.lonMin) * kTileLast);
            const TTileRowTarget<T> rows = [&mosaic, firstRow, firstCol](int tileRow) {
                // Turns the tile over: tileRow 0, the north edge, goes to firstRow + kTileLast and
                // tileRow kTileLast to firstRow. The span points into the mosaic, so the reader
                // writes in place and must fill all of it.
                return mosaic.row(firstRow + kTileLast - tileRow).subspan(firstCol, kTileSide);
            };
            // A void result cannot be passed to told, so the choice is made at compile time and
            // the other call is never instantiated.
            if constexpr (std::is_void_v<std::invoke_result_t<TReader, const std::string&, std::string, TTileRowTarget<T>>>)
                readTile(geoDataPath, tileName(lat, lon), rows);
            else
                told(readTile(geoDataPath, tileName(lat, lon), rows));
        }
    return mosaic;
}

// readCoverTile tells nothing.
void nothingTold() {}

// Nearest mosaic index of each height-map line; the clamp only guards against
// rounding at the very edges of the mosaic.
std::vector<int> pickedIndices(double first, double step, double sign, int tileMin, int last) {
    std::vector<int> indices(kHeightMapSide);
    for (int k = 0; k < kHeightMapSide; ++k) {
        // Degrees from the mosaic's south or west edge, times the steps per degree: north = 56.7
        // over tileMin 55 gives 1.7 * kTileLast for k = 0. Multiplying k by step keeps rounding
        // errors from adding up from line to line.
        const double picked = std::nearbyint((first + sign * (k * step) - tileMin) * kTileLast);
        indices[static_cast<std::size_t>(k)] = static_cast<int>(std::clamp(picked, 0.0, static_cast<double>(last)));
    }
    return indices;
}

// The 513 x 513 cells, picked from the mosaics, with their names.
struct TPicture {
    double cellLat, cellLon;
    TGrid2D<std::int16_t> height;
    TGrid2D<std::uint8_t> landCover;
    TGrid2D<std::string_view> coverName;
};

TPicture pictureOf(const TMapEdges& view, const TTileBlock& block, const TGrid2D<std::int16_t>& terrainMosaic,
                   const TGrid2D<std::uint8_t>& coverMosaic) {
    // Divided by the number of intervals, not of lines, so that line kHeightMapLast falls on the
    // opposite edge of the view.
    TPicture p{(view.north - view.south) * (1.0 / kHeightMapLast), (view.east - view.west) * (1.0 / kHeightMapLast),
               TGrid2D<std::int16_t>::forOverwrite(kHeightMapSide, kHeightMapSide),
               TGrid2D<std::uint8_t>::forOverwrite(kHeightMapSide, kHeightMapSide),
               TGrid2D<std::string_view>::forOverwrite(kHeightMapSide, kHeightMapSide)};
    const std::vector<int> rows = pickedIndices(view.north, p.cellLat, -1, block.latMin, block.lastRow);
    const std::vector<int> cols = pickedIndices(view.west, p.cellLon, +1, block.lonMin, block.lastCol);
    for (int x = 0; x < kHeightMapSide; ++x) {
        const int col = cols[static_cast<std::size_t>(x)];
        for (int y = 0; y < kHeightMapSide; ++y) {
            const int row = rows[static_cast<std::size_t>(y)];
            // The picture is indexed (x, y) with y running south from the north edge, the mosaics
            // (row, col) with rows running north.
            p.height(x, y) = terrainMosaic(row, col);
            p.landCover(x, y) = coverMosaic(row, col);
            p.coverName(x, y) = coverName(p.landCover(x, y));
        }
    }
    return p;
}

}  // namespace

THeightMap hgtMap(const std::string& geoDataPath, const TMapEdges& view) {
    checkEdges(view);
    const TTileBlock block = tileBlockOf(view);
    checkMosaicSize(view, block);
    std::vector<TTileVoids> voids;
    // One entry is stored for each terrain tile, from south to north and, within a row of tiles,
    // from west to east.
    TGrid2D<std::int16_t> terrainMosaic = buildMosaic<std::int16_t>(
        block, geoDataPath, readTerrainTile, [&voids](TTileVoids tile) { voids.push_back(std::move(tile)); });
    TGrid2D<std::uint8_t> coverMosaic = buildMosaic<std::uint8_t>(block, geoDataPath, readCoverTile, nothingTold);
    // Must come before the moves below, which empty the mosaics it reads.
    TPicture picture = pictureOf(view, block, terrainMosaic, coverMosaic);
    return THeightMap{.north = view.north,
                      .south = view.south,
                      .east = view.east,
                      .west = view.west,
                      .tileLatMin = block.latMin,
                      .tileLatMax = block.latMax,
                      .tileLonMin = block.lonMin,
                      .tileLonMax = block.lonMax,
                      .mosaicLastRow = block.lastRow,
                      .mosaicLastCol = block.lastCol,
                      .terrainMosaic = std::move(terrainMosaic),
                      .coverMosaic = std::move(coverMosaic),
                      .terrainVoids = std::move(voids),
                      .cellLat = picture.cellLat,
                      .cellLon = picture.cellLon,
                      .height = std::move(picture.height),
                      .landCover = std::move(picture.landCover),
                      .coverName = std::move(picture.coverName)};
}

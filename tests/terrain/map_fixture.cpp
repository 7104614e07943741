/*
 * Fills the tile range and both mosaics of a THeightMap from two functions of row and column,
 * leaving its other members at their defaults.
 */
#include "terrain/map_fixture.h"

THeightMap syntheticMap(int latMin, int lonMin, int tilesLat, int tilesLon, const TMosaicHeight& height,
                        const TMosaicCover& cover) {
    THeightMap map;
    map.tileLatMin = latMin;
    map.tileLatMax = latMin + tilesLat - 1;
    map.tileLonMin = lonMin;
    map.tileLonMax = lonMin + tilesLon - 1;
    // Neighbouring tiles share an edge line, so two tiles give rows 0 to 2400, not 2402 rows.
    map.mosaicLastRow = tilesLat * 1200;
    map.mosaicLastCol = tilesLon * 1200;
    map.terrainMosaic = TGrid2D<std::int16_t>(map.mosaicLastRow + 1, map.mosaicLastCol + 1);
    map.coverMosaic = TGrid2D<std::uint8_t>(map.mosaicLastRow + 1, map.mosaicLastCol + 1);
    for (int row = 0; row <= map.mosaicLastRow; ++row)
        for (int col = 0; col <= map.mosaicLastCol; ++col) {
            map.terrainMosaic(row, col) = height(row, col);
            map.coverMosaic(row, col) = cover(row, col);
        }
    return map;
}

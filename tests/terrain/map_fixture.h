#pragma once
// Height maps built in memory, without tiles: the mosaics of a block of
// tilesLat x tilesLon tiles whose south-west tile is (latMin, lonMin), filled
// by functions of the mosaic (row, column), row 0 at the south edge.

#include <cstdint>
#include <functional>

#include "terrain/height_map.h"

using TMosaicHeight = std::function<std::int16_t(int row, int col)>;
using TMosaicCover = std::function<std::uint8_t(int row, int col)>;

THeightMap syntheticMap(int latMin, int lonMin, int tilesLat, int tilesLon, const TMosaicHeight& height,
                        const TMosaicCover& cover);

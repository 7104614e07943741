#pragma once
// Where the terrain of a loaded height map had no data. A void (-32768 in a
// terrain tile) is filled by the reader with the height before it, a number
// that looks like any other; these tell which tiles held voids and whether a
// path's heights were interpolated from any, so that a result over them
// carries a warning (core/data_warnings.h). They change no number.

#include <span>
#include <string>
#include <vector>

#include "terrain/height_map.h"

struct TVoidTile {
    std::string name;  // "N57E011"
    double share = 0;  // voids among the tile's samples, 0 ... 1
};

// The tiles of the loaded area with voids, south to north and west to east.
std::vector<TVoidTile> voidTilesOf(const THeightMap& map);

struct TPathVoids {
    double share = 0;                // points whose height draws on a void, 0 ... 1
    std::vector<std::string> tiles;  // the tiles of those voids, in the order met
};

// The points (degrees) whose terrain height is interpolated from at least one
// void sample of the mosaic (tiles.h: the four samples around the point).
TPathVoids voidsUnder(const THeightMap& map, std::span<const double> latDeg, std::span<const double> lonDeg);

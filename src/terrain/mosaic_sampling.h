#pragma once
// Reading the mosaics of a THeightMap at any point, in degrees. The mosaic
// position is row y = (lat - tileLatMin) * 1200 and column
// x = (lon - tileLonMin) * 1200.
// These functions only read the height map and may run in several threads at
// once. The mosaics must be loaded (not empty).

#include <cstdint>

#include "terrain/height_map.h"

// A point's fractional position on the mosaics, worked out once for both.
struct TMosaicPosition {
    double y = 0;  // row
    double x = 0;  // column
};

TMosaicPosition mosaicPosition(const THeightMap& map, double lat, double lon);

// Terrain height, m: bilinear between the four samples around the point. At and
// beyond the mosaic's edges the two outermost rows (columns) are used with the
// unclamped position, so a point outside is extrapolated linearly.
double terrainAt(const THeightMap& map, TMosaicPosition position);

// Land-cover code of the nearest mosaic cell (halves to even); a point outside
// takes the nearest edge cell.
std::uint8_t coverAt(const THeightMap& map, TMosaicPosition position);

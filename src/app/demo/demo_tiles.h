#pragma once
// One one-degree tile of the demo data as the bytes of its two files: the
// terrain file (1201 x 1201 big-endian 16-bit heights, row 0 at the north edge)
// and the land-cover file (1201 x 1201 codes, 3 arc-seconds, same order).

#include "app/demo/demo_land_cover.h"
#include "app/demo/demo_terrain.h"

#include <cstdint>
#include <vector>

struct TDemoTileFiles {
    std::vector<std::uint8_t> hgt;
    std::vector<std::uint8_t> lcv;
};

// latDeg, lonDeg: the tile's south-west corner in whole degrees.
TDemoTileFiles makeDemoTile(const TDemoTerrain& terrain, const TDemoLandCover& cover, int latDeg, int lonDeg);

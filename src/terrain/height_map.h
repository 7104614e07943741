#pragma once
// THeightMap: the terrain and land cover of the area the map view showed at
// load time. Two full-resolution mosaics of every one-degree tile the area
// touches (3 arc-seconds; row 0 is the SOUTH edge of the tile block and rows
// grow northwards, column 0 is the west edge), from which path profiles are
// interpolated, and a 513 x 513 picture of the area itself, indexed (x, y):
// cell (x, y) lies at longitude west + x * cellLon and latitude
// north - y * cellLat, so y = 0 is the north edge, as pixel coordinates go.
//
// A THeightMap is not changed by any reader; several threads may read one
// const THeightMap at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terrain/grid2d.h"
#include "terrain/tiles.h"

inline constexpr int kHeightMapLast = 512;
inline constexpr int kHeightMapSide = kHeightMapLast + 1;

struct THeightMap {
    double north = 0, south = 0;  // degrees, view edges at load time
    double east = 0, west = 0;
    std::int32_t tileLatMin = 0, tileLatMax = 0;  // floor(south), floor(north)
    std::int32_t tileLonMin = 0, tileLonMax = 0;  // floor(west), floor(east)
    std::int32_t mosaicLastRow = 0;  // (tileLatMax - tileLatMin + 1) * 1200
    std::int32_t mosaicLastCol = 0;  // (tileLonMax - tileLonMin + 1) * 1200

    // (row, column): metres at latitude tileLatMin + row / 1200 and longitude
    // tileLonMin + column / 1200; empty before the first load.
    TGrid2D<std::int16_t> terrainMosaic;
    TGrid2D<std::uint8_t> coverMosaic;  // land-cover codes, same indexing
    // The voids of each terrain tile (terrain_voids.h), tile (lat, lon) at
    // (lat - tileLatMin) * (tileLonMax - tileLonMin + 1) + lon - tileLonMin;
    // the mosaic holds them filled as the reader fills them.
    std::vector<TTileVoids> terrainVoids;

    double cellLat = 0, cellLon = 0;  // degrees per height-map cell

    TGrid2D<std::int16_t> height{kHeightMapSide, kHeightMapSide};     // (x, y), metres
    TGrid2D<std::uint8_t> landCover{kHeightMapSide, kHeightMapSide};  // (x, y), codes
    // (x, y): names from coverName() of land_cover.h, static storage; empty before a load.
    TGrid2D<std::string_view> coverName{kHeightMapSide, kHeightMapSide};
};

struct TMapEdges {
    double north = 0, south = 0;  // degrees latitude, north >= south
    double east = 0, west = 0;    // degrees longitude, east >= west
};

// Loads every terrain tile the area touches, then every land-cover tile, into
// a new height map (see tiles.h for missing and damaged tiles). On any error
// nothing is returned, so the caller's previous height map stays as it was.
// Throws TavError when the edges are not a proper area (not finite, latitude
// outside -90 ... 90, longitude outside -360 ... 360, north below south or east
// west of west) or when the two mosaics would need more than 2 GiB; in both
// cases before anything is read or allocated.
THeightMap hgtMap(const std::string& geoDataPath, const TMapEdges& view);

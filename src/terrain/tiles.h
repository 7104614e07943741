#pragma once
// The one-degree tiles of the GeoData folder. A tile is named after the whole
// degrees of its south-west corner and packed in a zip archive of its own:
//   terrain      geoDataPath + "/SRTM3/" + name + ".hgt.zip"  (big-endian int16)
//   land cover   geoDataPath + "LCV/" + name + ".lcv.zip"     (one byte per cell)
// Both readers read the tile file from its archive straight into memory (see
// zip_entry.h: nothing is written to disk; an archive whose tile file is
// longer than 64 MiB is refused, and only what the tile needs is kept) and
// return a 1201 x 1201 grid indexed (row, column), row 0 at the north edge, column 0 at
// the west edge, samples 3 arc-seconds apart.
//
// A missing archive is no error: terrain is then flat at 0 m and land cover all
// water (code 0). A damaged archive, an archive without the tile file or a tile
// file shorter than its grid raises TavError naming the archive.
// Thread-safe, and any number of processes may read one GeoData folder at once.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "terrain/grid2d.h"

inline constexpr int kTileLast = 1200;             // last row and column index of a tile
inline constexpr int kTileSide = kTileLast + 1;    // samples per tile side
inline constexpr double kTileSampleDeg = 1.0 / kTileLast;  // between neighbouring samples

using TTerrainTile = TGrid2D<std::int16_t>;  // metres, voids filled
using TCoverTile = TGrid2D<std::uint8_t>;    // land-cover codes

// "N57E011", "S09W080", "N00E000", "N00W180": latitude and longitude of the
// south-west corner in whole degrees.
std::string tileName(std::int32_t latDeg, std::int32_t lonDeg);
// Tile names as a message lists them: "N57E011, N57E012".
std::string tileNameList(const std::vector<std::string>& names);

// The archives of a tile in the GeoData folder.
std::string terrainArchivePath(const std::string& geoDataPath, const std::string& name);
std::string coverArchivePath(const std::string& geoDataPath, const std::string& name);

// The voids (-32768) of a terrain tile, which the readers fill: a flag per
// sample, row * 1201 + column as the tile's grid; `mask` is empty when the
// tile has none (a missing archive has none: that tile is warned of as missing).
struct TTileVoids {
    std::size_t count = 0;
    std::vector<bool> mask;

    double share() const { return static_cast<double>(count) / (static_cast<double>(kTileSide) * kTileSide); }
};

// Heights of one terrain tile; voids (-32768) take the height of the sample
// before them in file order (0 at the very first sample).
TTerrainTile loadTerrainTile(const std::string& geoDataPath, const std::string& name);

// Land-cover codes of one tile, resampled to 3 arc-seconds from the file's own
// resolution (30, 10, 3 or 1 arc-seconds, told by its size: 121², 361², 1201²
// or 3601² bytes; a file of any other size raises TavError naming it).
TCoverTile loadCoverTile(const std::string& geoDataPath, const std::string& name);

// Where a reader puts tile row `tileRow` (0 = north edge): 1201 values.
template <class T>
using TTileRowTarget = std::function<std::span<T>(int tileRow)>;

// The same two readers, writing each row of the tile where `rowTarget` says
// instead of into a tile of their own (the height map fills its mosaics so).
// The terrain reader also tells where the tile's voids were.
TTileVoids readTerrainTile(const std::string& geoDataPath, const std::string& name,
                           const TTileRowTarget<std::int16_t>& rowTarget);
void readCoverTile(const std::string& geoDataPath, const std::string& name,
                   const TTileRowTarget<std::uint8_t>& rowTarget);

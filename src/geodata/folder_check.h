#pragma once
// What a GeoData folder holds for an area: per one-degree tile whether the
// terrain and land-cover archives exist and how much of the terrain is void,
// and whether the fourteen ITU maps are sound and exact. Tiles are read by the calculation's
// own readers (terrain/tiles.h), so a tile the calculation would refuse (an
// entry beyond the archive limits, a land-cover tile that is no zip) is
// reported here too.

#include <optional>
#include <string>
#include <vector>

#include "geodata/geo_bounds.h"

struct TTileStatus {
    std::string name;                   // "N55E037"
    bool terrain = false;               // SRTM3/<name>.hgt.zip exists
    bool landCover = false;             // LCV/<name>.lcv.zip exists
    std::optional<double> voidShare;    // voids (-32768) among the terrain samples, 0 ... 1
    std::string terrainProblem;         // why the calculation's reader refuses the terrain archive; empty when it reads it
    std::string coverProblem;           // the same for the land-cover archive
};

struct TFolderReport {
    std::vector<TTileStatus> tiles;      // south to north, west to east
    std::vector<std::string> ituProblems;

    bool voidsAllowed = false;           // tiles with voids beyond kTolerableVoidShare count as complete

    // Every tile has readable terrain and land cover with voids in no more
    // than kTolerableVoidShare of it (tile_reading.h) unless they are
    // allowed, and the maps are sound.
    bool complete() const;
};

// The tiles of `area` as the height-map load takes them (every tile the area
// touches, edges included, none beyond N89 and E179); without an area, the tiles found in SRTM3/ and
// LCV/. Throws TavError when the folder does not exist.
TFolderReport checkGeoDataFolder(const std::string& folder, const std::optional<TGeoBounds>& area);

#pragma once
// Building the tiles of a GeoData folder from public rasters (anything GDAL
// reads, in any coordinate system):
//   terrain     SRTM3/N55E037.hgt.zip: 1201 x 1201 big-endian 16-bit metres,
//               3" apart, row 0 at the north edge, edges shared with the
//               neighbours, -32768 where no raster has data or its height
//               lies outside -500 ... 9000 m. Resampled bilinearly, or by the
//               average of the cell where a raster is finer than 2".
//   land cover  LCV/N55E037.lcv.zip: 1201 x 1201 codes, each sample the most
//               frequent source class of its 3" cell, mapped by a class table
//               (class_table.h); no data and unlisted classes give 15.
//
// Both read the rasters' full-resolution pixels, never their overviews (a
// provider's coarser copies). A raster across the antimeridian or over a pole
// gives every tile it covers.
//
// Every raster is opened and checked before anything is written. Temporary
// archives a killed run left in the tile folder are removed. Only tiles
// that some raster has data in are written; an existing tile is kept unless
// `replace`, so a second run resumes where a stopped one ended, but only when
// the calculation's reader reads it (tile_reading.h): a damaged one is built
// again. Each tile is
// written whole or not at all (tile_archive.h). Several rasters may cover one
// tile: each fills what it has, later rasters winning where they overlap.
//
// Throws TavError naming the file and what is wrong (see source_raster.h,
// tile_archive.h); tiles written before the error stay. The functions run on
// the calling thread and use no shared state, but two imports must not write
// the same folder at once.

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "geodata/class_table.h"
#include "geodata/geo_bounds.h"

struct TImportRequest {
    std::vector<std::string> rasters;
    std::string outFolder;              // the GeoData folder; created when missing
    std::optional<TGeoBounds> bounds;   // only the tiles of this area
    bool replace = false;
    // Asked during every read (GDAL's progress callback) and before every
    // tile is written: a stop ends the import without writing the tile under way.
    std::stop_token stop = {};
};

struct TImportProgress {
    int tilesDone = 0;
    int tilesTotal = 0;
};

// Told after every tile; returning false stops the import there.
using TImportProgressSink = std::function<bool(const TImportProgress&)>;

struct TTileVoidShare {
    std::string name;  // "N57E011"
    double share = 0;  // samples without data (-32768), 0 ... 1
};

struct TRebuiltTile {
    std::string name;
    std::string problem;  // what the reader said of the tile that was there
};

struct TImportSummary {
    int written = 0;  // tiles written
    int kept = 0;     // existing tiles left as they were
    int empty = 0;    // tiles of the area without any data, not written
    bool stopped = false;
    // Terrain tiles written or kept that hold voids: where no raster has data,
    // or only heights no land has. A void is data missing, not sea level.
    std::vector<TTileVoidShare> voids;
    std::vector<TRebuiltTile> rebuilt;  // existing tiles the reader refused, written again (counted in `written`)
};

TImportSummary importTerrain(const TImportRequest& request, const TImportProgressSink& progress);
TImportSummary importLandCover(const TImportRequest& request, const TClassTable& classes,
                               const TImportProgressSink& progress);

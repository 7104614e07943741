#pragma once
// A GeoData folder for an area straight from the public sources
// (public_sources.h): for every one-degree tile the height-map load takes for
// the area (geo_bounds.h, tilesTouchedBy), the DEM and land-cover windows are
// read over HTTP(S) through GDAL's /vsicurl/, which fetches only the blocks
// the tile needs, and written as SRTM3 and LCV tiles by the builder
// (raster_import.h), land cover through the built-in "worldcover" table. The
// fourteen ITU maps are installed when the folder lacks sound ones, and the
// sources' attribution lines are added to the folder (io/data_attribution.h).
//
// First one HEAD request per tile and layer asks which source files exist,
// then the tiles are built one by one. Per tile and layer:
//   - an existing tile is kept unless `replace`, when the calculation's reader
//     reads it (tile_reading.h); a damaged one is fetched again;
//   - a source file the server does not have (HTTP 404) gives a sea tile, 0 m
//     or water, only where the source is known to have no tile: the DEM
//     bucket's tile list ({DEM base}/tileList.txt, read once per fetch when a
//     404 needs it) does not list the DEM tile (for land cover: the DEM tile of
//     the same degree), or the user says so (`missingIsSea`). Any other 404
//     leaves the tile unbuilt, saying why;
//   - when no file of a source is found for the whole area (404 for all, none
//     explained by the list), the fetch is refused with one TavError naming
//     the source's URL, before anything is written: a mistyped mirror URL;
//   - any other HTTP error, a redirect loop or a redirect off HTTP(S), or a
//     read that fails, leaves the tile unbuilt and says why naming the URL, so
//     a second run resumes;
//   - a server that cannot be reached at all (no network, no such host, a
//     time-out) ends the whole fetch with one TavError naming the URL.
// Every transfer ends by its deadline (gdal_settings.h). `stop` ends the fetch
// within a tenth of a second, also during a transfer: the transfer is left to
// end by its deadline on a thread of its own and writes nothing
// (stoppable_call.h); the tiles already written stay.
// Runs on the calling thread; one fetch at a time per process (the count of
// bytes read is GDAL's, per process).

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "geodata/geo_bounds.h"
#include "geodata/public_sources.h"

struct TFetchRequest {
    std::string outFolder;           // the GeoData folder; created when missing
    TGeoBounds bounds;
    TDemProduct dem = TDemProduct::Glo30;
    std::string demBase;             // "" for the public bucket of `dem`
    std::string landCoverBase;       // "" for the public WorldCover bucket
    bool replace = false;
    bool missingIsSea = false;       // the user says: every file the server lacks (404) is sea
    std::stop_token stop = {};       // a stop request ends the fetch (the window's «Стоп», Ctrl-C)
};

enum class TFetchOutcome { Built, Kept, Sea, Failed };

struct TFetchedLayer {
    TFetchOutcome outcome = TFetchOutcome::Failed;
    std::string problem;              // for Failed: the URL and what went wrong
    std::string replacedProblem;      // for Built: why the reader refused the tile that was there
    std::optional<double> voidShare;  // terrain built or kept: samples without data, 0 ... 1
};

struct TFetchedTile {
    std::string name;  // "N57E011"
    TFetchedLayer terrain, landCover;
    std::uint64_t bytesRead = 0;  // over the network for this tile
};

struct TFetchProgress {
    int tilesDone = 0;
    int tilesTotal = 0;
    const TFetchedTile* tile = nullptr;  // the tile just done
    std::uint64_t bytesRead = 0;         // over the network so far
};

// Told after every tile; returning false stops the fetch there.
using TFetchProgressSink = std::function<bool(const TFetchProgress&)>;

struct TFetchSummary {
    std::vector<TFetchedTile> tiles;  // in the order done
    bool stopped = false;
    // A stop left a transfer under way to end by its deadline: a program that
    // ends now ends with _Exit, not running GDAL's clean-up under it.
    bool transferLeft = false;
    std::uint64_t bytesRead = 0;

    // Every tile of the area has both layers (built, kept or sea).
    bool complete() const;
};

// One line for the user: "N57E011: рельеф загружен, покров — море (1.25 МБ)",
// with the problem of a failed layer and the share of voids of the terrain.
std::string fetchedTileLine(const TFetchedTile& tile);

// Throws TavError on invalid bounds, an unreachable server, a source of which
// no file is found in the area or a folder that cannot be written.
TFetchSummary fetchArea(const TFetchRequest& request, const TFetchProgressSink& progress);

#pragma once
// A GeoData folder for an area straight from the public sources
// (public_sources.h): for every one-degree tile the height-map load takes for
// the area (geo_bounds.h, tilesTouchedBy), the DEM and land-cover windows are
// read over HTTP(S) through GDAL's /vsicurl/, which fetches only the blocks
// the tile needs, and written as SRTM3 and LCV tiles by the builder
// (raster_import.h), land cover through the built-in "worldcover" table. The
// nine ITU maps are installed when the folder lacks sound ones, and the
// sources' attribution lines are added to the folder (io/data_attribution.h).
//
// Per tile and layer:
//   - an existing tile is kept unless `replace`;
//   - a source file the server does not have (HTTP 404: open sea has neither
//     a DEM nor a WorldCover tile) gives a sea tile, 0 m or water;
//   - any other HTTP error, or a read that fails, leaves the tile unbuilt and
//     says why naming the URL, so a second run resumes;
//   - a server that cannot be reached at all (no network, no such host, a
//     time-out) ends the whole fetch with one TavError naming the URL; tiles
//     written before stay.
// `stop` ends the fetch within a tenth of a second, also during a transfer:
// the transfer is left to end by its deadline on a thread of its own
// (stoppable_call.h), and a tile whose read it was is written only if that
// read still succeeds; the tiles already written stay.
// Runs on the calling thread; one fetch at a time per process (the count of
// bytes read is GDAL's, per process).

#include <cstdint>
#include <functional>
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
    std::stop_token stop = {};       // a stop request ends the fetch (the window's «Стоп», Ctrl-C)
};

enum class TFetchOutcome { Built, Kept, Sea, Failed };

struct TFetchedLayer {
    TFetchOutcome outcome = TFetchOutcome::Failed;
    std::string problem;  // for Failed: the URL and what went wrong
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
    std::uint64_t bytesRead = 0;

    // Every tile of the area has both layers (built, kept or sea).
    bool complete() const;
};

// One line for the user: "N57E011: рельеф загружен, покров — море (1.25 МБ)",
// with the problem of a failed layer.
std::string fetchedTileLine(const TFetchedTile& tile);

// Throws TavError on invalid bounds, an unreachable server or a folder that
// cannot be written.
TFetchSummary fetchArea(const TFetchRequest& request, const TFetchProgressSink& progress);

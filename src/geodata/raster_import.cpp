/*
 * Turns source rasters into zipped one-degree tiles of heights or land cover codes. importTerrain
 * and importLandCover differ only in the layout and the tile maker they hand to importTiles, which
 * opens all rasters, lists the tiles they cover, and then keeps, builds or skips each tile in
 * turn. A maker warps the rasters over one tile, returns nothing when no sample holds data, and
 * otherwise encodes the samples as bytes. The stop token can end the work inside a read, the
 * progress sink only between tiles.
 */
#include "geodata/raster_import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "base/tav_error.h"
#include "geodata/source_raster.h"
#include "geodata/tile_archive.h"
#include "geodata/tile_reading.h"
#include "geodata/tile_warp.h"
#include "terrain/tiles.h"

namespace {

// Lies below kLowestLandM, so a void can never be taken for a height, and it is the lowest value a
// 16-bit sample holds.
constexpr double kTerrainVoid = -32768;
// Heights of the Earth's land with a margin: the Dead Sea shore is -430 m,
// Everest 8849 m.
constexpr double kLowestLandM = -500;
constexpr double kHighestLandM = 9000;
// Negative, so it stays apart from the values 0 to 255 of a byte raster.
constexpr double kNoClass = -1;
// Rasters with pixels below this are averaged over the 3" cell; coarser ones
// (SRTM3 itself, GLO-90) are interpolated.
constexpr double kAverageBelowArcSec = 2;

struct TTileBytes {
    std::vector<std::uint8_t> bytes;
    double voidShare = 0;  // samples without data, 0 ... 1 (terrain)
};
// Nothing when no raster has data in the tile.
using TTileMaker = std::function<std::optional<TTileBytes>(TTileCorner, const std::vector<const TSourceRaster*>&)>;

struct TTileLayout {
    const char* folder;     // "SRTM3"
    const char* extension;  // ".hgt"
    // Reads a tile already in the folder; its verdict decides whether importTiles keeps the tile
    // or builds it again.
    TTileReading (*read)(const std::string& folder, const std::string& name);
};

std::vector<TSourceRaster> openAll(const std::vector<std::string>& paths, TRasterKind kind) {
    if (paths.empty()) throw TavError("Не задано ни одного растра.");
    std::vector<TSourceRaster> rasters;
    // Keeps the order of the request, on which the overlap rule rests: the later raster wins.
    for (const std::string& path : paths) rasters.push_back(openSourceRaster(path, kind));
    return rasters;
}

// Temporary archives of a run that was killed (Ctrl-C, a crash) before it
// could remove them: "N55E037.hgt.zip.part" and libzip's "...zip.part.XXXXXX".
void removeStalePartFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        // Looks for the marker anywhere in the name, because libzip's own temporary files carry a
        // random ending after it. Failures to remove are ignored, as a leftover does not hinder
        // the import.
        if (name.find(".zip.part") != std::string::npos && entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

std::filesystem::path prepareFolder(const std::string& outFolder, const char* sub) {
    const std::filesystem::path folder = std::filesystem::path(outFolder) / sub;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw TavError("Папку «" + folder.string() + "» не удаётся создать: " + error.message() + ".");
    // This would also delete the temporary archive of another import at work in the same folder,
    // hence the rule of one import per folder.
    removeStalePartFiles(folder);
    return folder;
}

std::vector<const TSourceRaster*> rastersOverTile(const std::vector<TSourceRaster>& rasters, TTileCorner corner) {
    std::vector<const TSourceRaster*> over;
    for (const TSourceRaster& raster : rasters) {
        const auto covers = [corner](const TGeoBounds& part) {
            // Uses the same tile rule as tilesToBuild, so a tile listed because of a raster finds
            // that raster here again.
            const std::vector<TTileCorner> tiles = tilesOfBounds(part);
            return std::ranges::find(tiles, corner) != tiles.end();
        };
        if (std::ranges::any_of(raster.footprint, covers)) over.push_back(&raster);
    }
    return over;
}

std::vector<TTileCorner> tilesToBuild(const std::vector<TSourceRaster>& rasters, const std::optional<TGeoBounds>& area) {
    // The set drops tiles that several rasters or footprint parts share, and its order, by
    // latitude and then longitude, fixes the order of the import.
    std::set<TTileCorner> tiles;
    for (const TSourceRaster& raster : rasters) {
        for (const TGeoBounds& box : raster.footprint) {
            // The area is cut out before the tiles are listed, so a raster beyond it adds none;
            // without an area the whole box counts.
            const std::optional<TGeoBounds> part = area ? intersectBounds(box, *area) : box;
            if (!part) continue;
            for (TTileCorner corner : tilesOfBounds(*part)) tiles.insert(corner);
        }
    }
    return {tiles.begin(), tiles.end()};
}

// A read a stop ended (GDAL's error then) gives no tile; the caller sees the stop.
std::optional<TTileBytes> makeStoppableTile(const TTileMaker& makeTile, TTileCorner corner,
                                            const std::vector<TSourceRaster>& rasters, const std::stop_token& stop) {
    try {
        return makeTile(corner, rastersOverTile(rasters, corner));
    } catch (const TavError&) {
        // An empty tile, not nullopt: nullopt would be counted as a tile without data, while this
        // value leads importTiles to its stop check. Errors without a stop pass on unchanged.
        if (stop.stop_requested()) return TTileBytes{};
        throw;
    }
}

TImportSummary importTiles(const TImportRequest& request, TRasterKind kind, TTileLayout layout,
                           const TTileMaker& makeTile, const TImportProgressSink& progress) {
    if (request.bounds) requireValidBounds(*request.bounds, "Параметр «--bounds»");
    // Opening comes before the folder is made, so an unreadable raster leaves the disk untouched.
    const std::vector<TSourceRaster> rasters = openAll(request.rasters, kind);
    const std::vector<TTileCorner> tiles = tilesToBuild(rasters, request.bounds);
    const std::filesystem::path folder = prepareFolder(request.outFolder, layout.folder);
    TImportSummary summary;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const std::string name = tileName(tiles[k].latDeg, tiles[k].lonDeg);
        const std::string entry = name + layout.extension;
        const std::filesystem::path archive = folder / (entry + ".zip");
        // With replace the old tile is not even read, so it can neither be kept nor be listed as
        // rebuilt.
        const TTileReading existing = request.replace ? TTileReading{} : layout.read(request.outFolder, name);
        if (existing.exists && existing.problem.empty()) {
            ++summary.kept;
            // Voids of kept tiles are reported too, so a resumed run tells of the gaps that an
            // earlier run wrote.
            if (existing.voidShare.value_or(0) > 0) summary.voids.push_back({name, *existing.voidShare});
        } else if (const std::optional<TTileBytes> tile = makeStoppableTile(makeTile, tiles[k], rasters, request.stop)) {
            if (request.stop.stop_requested()) {
                summary.stopped = true;
                break;
            }
            writeTileArchive(archive.string(), entry, tile->bytes);
            ++summary.written;
            // A tile that exists at this point was refused by its reader, or it would have been
            // kept above.
            if (existing.exists) summary.rebuilt.push_back({name, existing.problem});
            if (tile->voidShare > 0) summary.voids.push_back({name, tile->voidShare});
        } else {
            ++summary.empty;
        }
        const TImportProgress done{static_cast<int>(k + 1), static_cast<int>(tiles.size())};
        // A refusal after the last tile changes nothing: all the work is done, so the import does
        // not count as stopped.
        if (progress && !progress(done) && k + 1 < tiles.size()) {
            summary.stopped = true;
            break;
        }
    }
    return summary;
}

bool anyData(const std::vector<double>& samples, double noData) {
    // Needs a single usable sample. Out-of-range heights count as data here, so a terrain tile
    // holding only such values is still written, with a void share of 1.
    return std::ranges::any_of(samples, [noData](double value) { return std::isfinite(value) && value != noData; });
}

// A float raster may hold NaN or infinity where it has no height, with or
// without saying so as its no-data value, and a damaged or undeclared no-data
// value (1e30, -9999) gives heights no land has: such samples are voids, not
// 32767 m walls that no link gets over.
double terrainMetres(double sample) {
    // The finite test is needed by itself for NaN, which fails both comparisons and would
    // otherwise go on to the integer cast.
    if (!std::isfinite(sample) || sample < kLowestLandM || sample > kHighestLandM) return kTerrainVoid;
    // Rounds to whole metres; in the default rounding mode a half goes to the even neighbour, so
    // 2.5 gives 2.
    return std::nearbyint(sample);
}

std::optional<TTileBytes> terrainTile(TTileCorner corner, const std::vector<const TSourceRaster*>& rasters,
                                      const std::stop_token& stop) {
    // Chosen per raster, so fine and coarse sources can meet in one tile: 1" pixels are averaged,
    // 3" pixels interpolated.
    const auto method = [](const TSourceRaster& raster) {
        return raster.pixelArcSec < kAverageBelowArcSec ? "average" : "bilinear";
    };
    const std::vector<double> samples = warpTile(corner, rasters, GDT_Float32, kTerrainVoid, method, stop);
    if (!anyData(samples, kTerrainVoid)) return std::nullopt;
    TTileBytes tile{std::vector<std::uint8_t>(2 * samples.size()), 0};
    std::size_t voids = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double metres = terrainMetres(samples[k]);
        // The comparison adds 1 for a void and 0 otherwise.
        voids += metres == kTerrainVoid;
        // Going through int16 and then uint16 keeps the two's complement bits: -430 becomes
        // 0xFE52, stored as FE 52, and a void becomes 80 00. Shifting the unsigned word gives the
        // high byte first on any machine.
        const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(metres));
        tile.bytes[2 * k] = static_cast<std::uint8_t>(word >> 8);
        tile.bytes[2 * k + 1] = static_cast<std::uint8_t>(word & 0xFF);
    }
    tile.voidShare = static_cast<double>(voids) / static_cast<double>(samples.size());
    return tile;
}

// The narrowest type that holds every class and the no-data value: GDAL
// counts the classes of a cell in a table when they are 16-bit, which is
// several times faster than the general case for the 10 m byte rasters.
GDALDataType classTileType(const std::vector<const TSourceRaster*>& rasters) {
    const auto isByte = [](const TSourceRaster* raster) {
        // Looks at band 1 alone for the type of the raster.
        return GDALGetRasterDataType(GDALGetRasterBand(raster->dataset.get(), 1)) == GDT_Byte;
    };
    // A byte type could not hold the no-data value -1, so 16 bits are the least. One raster of
    // another type moves the whole tile to 32 bits.
    return std::ranges::all_of(rasters, isByte) ? GDT_Int16 : GDT_Int32;
}

std::optional<TTileBytes> coverTile(TTileCorner corner, const std::vector<const TSourceRaster*>& rasters,
                                    const TClassTable& classes, const std::stop_token& stop) {
    // Class numbers are labels, not amounts: averaging classes 10 and 30 would give 20, a
    // different class.
    const auto mode = [](const TSourceRaster&) { return "mode"; };
    const std::vector<double> samples = warpTile(corner, rasters, classTileType(rasters), kNoClass, mode, stop);
    if (!anyData(samples, kNoClass)) return std::nullopt;
    TTileBytes tile{std::vector<std::uint8_t>(samples.size()), 0};
    // Cells without data go through the table as -1 and get its code for unlisted classes. The
    // void share stays 0, as it is kept for terrain only.
    std::ranges::transform(samples, tile.bytes.begin(), [&classes](double sourceClass) { return classes.code(sourceClass); });
    return tile;
}

}  // namespace

TImportSummary importTerrain(const TImportRequest& request, const TImportProgressSink& progress) {
    // Capturing by reference holds because importTiles calls the maker only before it returns,
    // while the request is still alive.
    const auto makeTile = [&request](TTileCorner corner, const std::vector<const TSourceRaster*>& rasters) {
        return terrainTile(corner, rasters, request.stop);
    };
    return importTiles(request, TRasterKind::Terrain, {"SRTM3", ".hgt", readTerrainArchive}, makeTile, progress);
}

TImportSummary importLandCover(const TImportRequest& request, const TClassTable& classes,
                               const TImportProgressSink& progress) {
    const auto makeTile = [&classes, &request](TTileCorner corner, const std::vector<const TSourceRaster*>& rasters) {
        return coverTile(corner, rasters, classes, request.stop);
    };
    return importTiles(request, TRasterKind::LandCover, {"LCV", ".lcv", readCoverArchive}, makeTile, progress);
}

/*
 * Looks for a tile's archive, runs the terrain or cover reader on it and turns a TavError into
 * text in `problem`. A missing archive returns early with `exists` false and no problem text;
 * exceptions of other types pass through to the caller.
 */
#include "geodata/tile_reading.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/tav_error.h"
#include "terrain/tiles.h"

namespace {

std::string withSlash(const std::string& folder) { return folder.ends_with('/') ? folder : folder + "/"; }

bool archiveThere(const std::string& path) {
    std::error_code ignored;
    // A check that fails, say for lack of access, counts as a missing archive.
    return std::filesystem::exists(path, ignored);
}

}  // namespace

TTileReading readTerrainArchive(const std::string& folder, const std::string& name) {
    TTileReading reading{archiveThere(terrainArchivePath(withSlash(folder), name)), {}, {}};
    if (!reading.exists) return reading;
    std::vector<std::int16_t> row(kTileSide);  // each row read over the last: only the voids are kept
    try {
        // When the reader throws, the assignment is not reached and voidShare stays empty.
        reading.voidShare = readTerrainTile(withSlash(folder), name, [&row](int) { return std::span(row); }).share();
    } catch (const TavError& error) {
        reading.problem = error.what();
    }
    return reading;
}

TTileReading readCoverArchive(const std::string& folder, const std::string& name) {
    TTileReading reading{archiveThere(coverArchivePath(withSlash(folder), name)), {}, {}};
    if (!reading.exists) return reading;
    try {
        loadCoverTile(withSlash(folder), name);
    } catch (const TavError& error) {
        reading.problem = error.what();
    }
    return reading;
}

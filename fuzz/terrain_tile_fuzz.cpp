// A terrain tile archive (SRTM3/N00E000.hgt.zip) on any bytes: the reader
// refuses it with a TavError or returns a tile without voids, and leaves no
// tile file behind.

#include <algorithm>

#include "support/fuzz_property.h"
#include "support/tile_archive_check.h"
#include "terrain/tiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkTileArchive(bytesText(data, size), "SRTM3/" + kFuzzTileName + ".hgt.zip", kFuzzTileName + ".hgt", [] {
        const TTerrainTile tile = loadTerrainTile(kFuzzGeoDataPath, kFuzzTileName);
        requireProperty(std::ranges::find(tile.values(), std::int16_t{-32768}) == tile.values().end(),
                        "a void is left in the terrain tile");
    });
    return 0;
}

// A land-cover tile archive (LCV/N00E000.lcv.zip) on any bytes: the reader
// refuses it with a TavError or returns the tile, and leaves no tile file
// behind.

#include "support/fuzz_property.h"
#include "support/tile_archive_check.h"
#include "terrain/tiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkTileArchive(bytesText(data, size),
                     "LCV/" + kFuzzTileName + ".lcv.zip", kFuzzTileName + ".lcv",
                     [] { loadCoverTile(kFuzzGeoDataPath, kFuzzTileName); });
    return 0;
}

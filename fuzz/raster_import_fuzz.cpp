// The terrain and land-cover import of tav-geodata on any bytes as a raster
// file (GeoTIFF seeds, some with overviews or heights no land has), limited to
// the tile N00E000. Either import refuses the raster with a TavError whose
// message is UTF-8, or writes tiles that the program's own tile readers read
// back (heights within -500 ... 9000 m, voids filled; land-cover codes
// 0 ... 15), and the GeoData folder holds nothing but tile archives afterwards.

#include <algorithm>
#include <filesystem>

#include "core/input_text.h"
#include "base/tav_error.h"
#include "geodata/raster_import.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"
#include "support/tile_archive_check.h"
#include "terrain/tiles.h"

namespace {

const std::string kRasterFile = "raster.tif";

TImportRequest oneTileRequest()
{
    return {{kRasterFile}, kFuzzGeoDataPath, TGeoBounds{1, 0, 1, 0}, true};
}

// Every file left under the GeoData folder is a tile archive; no half-written
// ".part" file stays behind.
void requireOnlyArchives()
{
    if (!std::filesystem::exists(kFuzzGeoDataPath))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFuzzGeoDataPath))
        requireProperty(entry.is_directory() || entry.path().extension() == ".zip",
                        "the import left " + entry.path().string());
}

template <class TImport, class TReadBack>
void importAndReadBack(TImport import, TReadBack readBack)
{
    TImportSummary summary;
    try {
        summary = import();
    } catch (const TavError& e) {
        requireProperty(isValidUtf8(e.what()), "a refusal that is not UTF-8");
        requireOnlyArchives();
        return;
    }
    requireOnlyArchives();
    if (summary.written == 0)
        return;
    try {
        readBack();
    } catch (const TavError& e) {
        requireProperty(false, std::string("an imported tile does not read back: ") + e.what());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWorkFile(kRasterFile, bytesText(data, size));
    std::error_code ignored;
    std::filesystem::remove_all(kFuzzGeoDataPath, ignored);
    const auto none = [](const TImportProgress&) { return true; };

    importAndReadBack([&] { return importTerrain(oneTileRequest(), none); }, [] {
        const TTerrainTile tile = loadTerrainTile(kFuzzGeoDataPath, kFuzzTileName);
        requireProperty(std::ranges::all_of(tile.values(), [](std::int16_t m) { return m >= -500 && m <= 9000; }),
                        "an imported terrain tile holds a height no land has");
    });
    importAndReadBack([&] { return importLandCover(oneTileRequest(), classTableByName("codes"), none); }, [] {
        const TCoverTile tile = loadCoverTile(kFuzzGeoDataPath, kFuzzTileName);
        requireProperty(std::ranges::all_of(tile.values(), [](std::uint8_t code) { return code <= 15; }),
                        "an imported land-cover tile holds a code above 15");
    });
    return 0;
}

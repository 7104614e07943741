// Land-cover tiles from small class rasters: each sample takes the most
// frequent class of its 3" cell (not the class nearest to it), mapped by the
// table; a UTM raster; no data and cells outside the raster become 15.

#include <gtest/gtest.h>

#include <fstream>

#include "geodata/raster_fixture.h"
#include "geodata/raster_import.h"

namespace {

std::vector<std::uint8_t> importedTile(const TScratchFolder& out, const std::string& raster, const std::string& table,
                                       const std::string& geoData = "GeoData") {
    importLandCover({{raster}, out / geoData, std::nullopt, false}, classTableByName(table), {});
    return rawCoverTile(out / (geoData + "/LCV/N55E037.lcv.zip"), "N55E037.lcv");
}

// 1" WorldCover pixels: in every 3 x 3 cell the centre and three more pixels
// are built-up (50), the other five tree cover (10). Nearest sampling would
// give buildings everywhere; the mode gives forest: mixed forest (5) in the
// WorldCover table, broad-leaf deciduous (3) in a table of the user's.
TEST(CoverImport, EachSampleTakesTheMostFrequentClassOfItsCell) {
    const TScratchFolder out("mode");
    TRasterLayout layout = geographicGrid(55.9, 37.1, 90, 90, 3);
    layout.type = GDT_Byte;
    layout.noData = 0;
    writeGeoTiff(out / "worldcover.tif", layout, [](int col, int row) {
        const int inCell = (row + 1) % 3 * 3 + (col + 1) % 3;  // 4 at the centre of the cell
        return inCell == 4 || inCell == 0 || inCell == 2 || inCell == 6 ? 50 : 10;
    });
    std::ofstream(out / "mine.csv") << "source,target\n10,3\n50,14\n";
    for (const auto& [table, forest] : {std::pair{std::string("worldcover"), 5}, std::pair{out / "mine.csv", 3}}) {
        const std::vector<std::uint8_t> codes = importedTile(out, out / "worldcover.tif", table, "GeoData" + std::to_string(forest));
        for (const auto& [row, col] : {std::pair{121, 121}, std::pair{130, 140}, std::pair{148, 125}})
            EXPECT_EQ(codes[sampleIndex(row, col)], forest) << table << ": row " << row << ", column " << col;
        EXPECT_EQ(codes[sampleIndex(600, 600)], 15) << table << ": outside the raster: no data, not water";
    }
}

// A UTM raster of 10 m pixels: cropland in the west half, water in the east,
// a block of no data in between.
TEST(CoverImport, ProjectedRasterWithNoDataAndTableOfCgls) {
    const TScratchFolder out("utm_cover");
    TRasterLayout layout;
    layout.epsg = 32637;
    layout.type = GDT_Byte;
    layout.noData = 255;
    layout.width = 3000;
    layout.height = 3000;
    // Around 55.5 N, 37.5 E (UTM zone 37: about 277 km west of the central meridian).
    layout.geoTransform = {406000, 10, 0, 6166000, 0, -10};
    writeGeoTiff(out / "cgls.tif", layout, [](int col, int row) {
        if (row >= 1400 && row < 1600 && col >= 1400 && col < 1600) return 255;
        return col < 1500 ? 40 : 80;
    });
    const std::vector<std::uint8_t> codes = importedTile(out, out / "cgls.tif", "cgls");
    // Sample (row, col) of the tile lies at 56 - row/1200 N, 37 + col/1200 E; the raster
    // spans about 55.36-55.63 N and 37.51-37.99 E, its middle (55.499 N, 37.749 E) is
    // sample (602, 899).
    struct TCase { int row, col, code; };
    for (const TCase& c : {TCase{500, 700, 11}, TCase{500, 1100, 0}, TCase{700, 700, 11}, TCase{700, 1150, 0},
                           TCase{602, 899, 15}, TCase{10, 10, 15}})
        EXPECT_EQ(codes[sampleIndex(c.row, c.col)], c.code) << "row " << c.row << ", column " << c.col;
}

}  // namespace

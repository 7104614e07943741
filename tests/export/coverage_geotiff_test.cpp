/*
 * Exports zone grids with writeCoverageGeoTiff and reads the result back through GDAL, so the
 * checks see what another program would see. The grids come from syntheticGrid or, where the
 * GeoData folder is present, from a computed real link. pixel() and pixelCentre() feed
 * expectMatchesGrid, which compares position and margin node by node. The last test turns to
 * exports that must fail, and checks both the message and what is left in the folder.
 */
#include "export/coverage_geotiff.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "base/tav_error.h"
#include "export_fixture.h"

namespace {

// Row counts from the north and column from the west, as in the grid; GDAL takes them the other
// way round, column first.
struct TNode {
    int row, column;
};

// The value of band `band` at (row, column), read back through GDAL.
double pixel(GDALDataset& dataset, int band, TNode node)
{
    // The stored value is read as a 32-bit float, which is why margins are compared with
    // EXPECT_FLOAT_EQ and not exactly.
    float value = 0;
    EXPECT_EQ(dataset.GetRasterBand(band)->RasterIO(GF_Read, node.column, node.row, 1, 1, &value, 1, 1,
                                                   GDT_Float32, 0, 0),
              CE_None);
    return value;
}

// Longitude and latitude of the centre of pixel (row, column) by the geotransform.
std::array<double, 2> pixelCentre(GDALDataset& dataset, TNode node)
{
    // The geotransform gives the outer corner of the first pixel, hence the added 0.5 to reach a
    // centre. For centres to fall on the nodes, the raster must begin half a step outside the
    // grid: t[0] = west - step / 2 puts column 0 at west.
    std::array<double, 6> t{};
    dataset.GetGeoTransform(t.data());
    return {t[0] + (node.column + 0.5) * t[1] + (node.row + 0.5) * t[2],
            t[3] + (node.column + 0.5) * t[4] + (node.row + 0.5) * t[5]};
}

// Checks the raster against the grid at the four corners, the centre and an
// inner node: georeference and both bands.
void expectMatchesGrid(GDALDataset& dataset, const TZoneGrid& grid, TComputedZones zones)
{
    // The node (7, last - 3) has unequal distances to all four edges, so a raster that is mirrored
    // or has rows and columns swapped shows up there.
    const int last = grid.side - 1;
    ASSERT_EQ(dataset.GetRasterXSize(), grid.side);
    ASSERT_EQ(dataset.GetRasterYSize(), grid.side);
    // Both bands must exist even when only one zone was computed. The other is then filled with
    // NaN, which the loop below expects.
    ASSERT_EQ(dataset.GetRasterCount(), 2);
    const double tolerance = 1e-9;
    for (const TNode node : {TNode{0, 0}, TNode{0, last}, TNode{last, 0}, TNode{last, last},
                             TNode{last / 2, last / 2}, TNode{7, last - 3}}) {
        SCOPED_TRACE("node " + std::to_string(node.row) + "," + std::to_string(node.column));
        const auto [lon, lat] = pixelCentre(dataset, node);
        EXPECT_NEAR(lon, grid.gridLon[static_cast<std::size_t>(node.column)], tolerance);
        EXPECT_NEAR(lat, grid.gridLat[static_cast<std::size_t>(node.row)], tolerance);
        for (int band = 1; band <= 2; ++band) {
            const bool computed = band == 1 ? zones.zone1 : zones.zone2;
            const TZoneMargins& margins = band == 1 ? grid.margin1 : grid.margin2;
            if (computed)
                EXPECT_FLOAT_EQ(pixel(dataset, band, node), margins.at(node.row, node.column));
            else
                EXPECT_TRUE(std::isnan(pixel(dataset, band, node)));
        }
    }
}

class CoverageGeoTiff : public testing::Test {
protected:
    TTestFolder folder_{"coverage_geotiff"};
};

TEST_F(CoverageGeoTiff, EveryGridSideIsGeoreferencedOnItsNodesWithBothZones)
{
    // Positions are compared at every offered side because the half-step shift of the raster's
    // corner changes with the step.
    for (const int side : kZoneGridSides) {
        SCOPED_TRACE("side " + std::to_string(side));
        const TZoneGrid grid = syntheticGrid(side);
        const auto file = folder_ / ("zones" + std::to_string(side) + ".tif");
        writeCoverageGeoTiff(file, grid, seaToCityLink(), {true, true});
        const TOpenedDataset dataset = openWithGdal(file.string());
        ASSERT_TRUE(dataset);
        expectMatchesGrid(*dataset, grid, {true, true});
        EXPECT_STREQ(dataset->GetMetadataItem("GRID_SIDE"), std::to_string(side).c_str());
    }
}

TEST_F(CoverageGeoTiff, BandsAreDescribedInWgs84WithNanAsNoDataAndTheLinkInTheMetadata)
{
    const TZoneGrid grid = syntheticGrid(kZoneGridSide);
    TInputData input = seaToCityLink();
    // Index 0 is unused, as in the other station arrays. The Cyrillic names show that text outside
    // ASCII survives the way through the metadata.
    input.stationName = {"", "Маяк", "Город"};
    const auto file = folder_ / "zones.tif";
    writeCoverageGeoTiff(file, grid, input, {true, false});
    const TOpenedDataset dataset = openWithGdal(file.string());
    ASSERT_TRUE(dataset);
    // Zone 2 is declared not computed, so its band must read as NaN although the grid does have
    // values in margin2.
    expectMatchesGrid(*dataset, grid, {true, false});

    ASSERT_NE(dataset->GetSpatialRef(), nullptr);
    EXPECT_STREQ(dataset->GetSpatialRef()->GetAuthorityCode(nullptr), "4326");
    EXPECT_STREQ(dataset->GetRasterBand(1)->GetDescription(), "margin station 1");
    EXPECT_STREQ(dataset->GetRasterBand(2)->GetDescription(), "margin station 2");
    for (int band = 1; band <= 2; ++band) {
        // GDAL reports through this flag whether a no-data value is set at all. The value itself
        // needs isnan, as NaN is unequal even to itself.
        int hasNoData = 0;
        EXPECT_TRUE(std::isnan(dataset->GetRasterBand(band)->GetNoDataValue(&hasNoData)));
        EXPECT_TRUE(hasNoData);
    }
    EXPECT_STREQ(dataset->GetMetadataItem("STATION1_NAME"), "Маяк");
    EXPECT_STREQ(dataset->GetMetadataItem("STATION2_NAME"), "Город");
    EXPECT_STREQ(dataset->GetMetadataItem("STATION2_LATITUDE_DEG"), "57.72");
    EXPECT_STREQ(dataset->GetMetadataItem("STATION1_FREQUENCY_GHZ"), "5.25");
    EXPECT_STREQ(dataset->GetMetadataItem("STATION2_ANTENNA_HEIGHT_M"), "30");
    // The steps are stored as text, so they need enough digits to come back as the same number to
    // within a few last bits.
    EXPECT_DOUBLE_EQ(std::stod(dataset->GetMetadataItem("GRID_LAT_STEP_DEG")), grid.latStep);
    EXPECT_DOUBLE_EQ(std::stod(dataset->GetMetadataItem("GRID_LON_STEP_DEG")), grid.lonStep);
}

// The node nearest station 1 lies within 1 km of it, where the zone is 10 dB.
TEST_F(CoverageGeoTiff, RealZoneNearTheStationEqualsTheGrid)
{
    SKIP_WITHOUT_GEODATA();
    const TLinkSession& session = computedRealLink();
    const TZoneGrid& grid = session.zoneGrid();
    const auto file = folder_ / "real.tif";
    writeCoverageGeoTiff(file, grid, session.inputData(), {true, false});
    const TOpenedDataset dataset = openWithGdal(file.string());
    ASSERT_TRUE(dataset);
    expectMatchesGrid(*dataset, grid, {true, false});
    const TInputData& in = session.inputData();
    // Rows count down from the north edge and columns up from the west edge. With the edges of
    // kArea and 65 nodes a side, row = 0.18 / 0.00375 = 48 and column = 0.06 / 0.00625 = 9.6,
    // rounded to 10.
    const TNode nearStation{static_cast<int>(std::lround((grid.northLat - in.latitude[1]) / grid.latStep)),
                            static_cast<int>(std::lround((in.longitude[1] - grid.westLon) / grid.lonStep))};
    EXPECT_FLOAT_EQ(pixel(*dataset, 1, nearStation), grid.margin1.at(nearStation.row, nearStation.column));
    // Ties the exported pixel to a known number as well, so that a grid and a file that are wrong
    // in the same way do not pass.
    EXPECT_FLOAT_EQ(pixel(*dataset, 1, nearStation), 10.0F);
}

TEST_F(CoverageGeoTiff, RefusedExportNamesTheFileAndKeepsWhatWasThere)
{
    const TZoneGrid grid = syntheticGrid(kZoneGridSide);
    struct TCase {
        const char* what;
        std::filesystem::path file;
        TZoneGrid grid;
        TComputedZones zones;
        const char* reason;
    };
    // Left as constructed, without layGrid, to stand for a session whose grid was never set up.
    const TZoneGrid unlaid;
    // Regression: a pattern of 1e308 dB gave 4,096 cells of minus infinity, written with exit status 0.
    TZoneGrid infinite = grid;
    // The bad cell is in the second zone, so its case has to export both zones. It is a single
    // cell away from the corners, so finding it takes a look at all the margins.
    infinite.margin2.at(3, 4) = -std::numeric_limits<double>::infinity();
    const auto aFolder = folder_ / "a_folder.tif";
    // A folder already bears the target's name, so the finished file cannot be put there.
    std::filesystem::create_directories(aFolder);
    const std::vector<TCase> cases{
        {"no zone computed", folder_ / "old.tif", grid, {false, false}, "зоны связи не рассчитаны"},
        {"grid never laid", folder_ / "old.tif", unlaid, {true, false}, "сетка зон связи не задана"},
        {"a margin not a number", folder_ / "old.tif", infinite, {true, true}, "не является числом"},
        {"missing folder", folder_ / "absent" / "z.tif", grid, {true, true}, "absent"},
        {"a folder in the way", aFolder, grid, {true, true}, "a_folder.tif"},
    };
    // The first three cases aim at this file. Its text must still be "old" after they have all
    // been refused.
    writeWholeFile(folder_ / "old.tif", "old");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            writeCoverageGeoTiff(c.file, c.grid, seaToCityLink(), c.zones);
            // Reached only if the export did not throw.
            ADD_FAILURE() << "no error";
        } catch (const TavError& e) {
            // The message must carry the file's name as well as the reason. In the missing-folder
            // case the reason is the name of the absent folder.
            EXPECT_NE(std::string(e.what()).find(c.file.filename().string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(readWholeFile(folder_ / "old.tif"), "old");
    EXPECT_TRUE(std::filesystem::is_empty(aFolder));
    // The two entries are old.tif and a_folder.tif. The count also shows that the folder "absent"
    // was not created on the way.
    EXPECT_EQ(folder_.entryCount(), 2U) << "a temporary file was left behind";
}

}  // namespace

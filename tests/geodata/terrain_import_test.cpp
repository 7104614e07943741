// Terrain tiles from small GeoTIFFs with values known at every sample: a
// geographic raster over two tiles (shared edges, voids, uncovered parts), a
// UTM raster, a raster finer than 3" (cell average, not interpolation), two
// rasters filling one tile, resuming and stopping, and the real SRTM3 tile
// through a GeoTIFF and back, byte for byte.

#include <gtest/gtest.h>

#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/tav_error.h"
#include "geodata/raster_fixture.h"
#include "geodata/raster_import.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kVoid = -32768;

TImportSummary importInto(const TScratchFolder& out, std::vector<std::string> rasters, bool replace = false,
                          const TImportProgressSink& progress = {}) {
    return importTerrain({std::move(rasters), out / "GeoData", std::nullopt, replace}, progress);
}

std::vector<std::int16_t> tile(const TScratchFolder& out, const std::string& name) {
    return rawTerrainTile(out / ("GeoData/SRTM3/" + name + ".hgt.zip"), name + ".hgt");
}

std::vector<std::string> tileFiles(const TScratchFolder& out) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out.path() / "GeoData" / "SRTM3")) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

// Pixels on the samples of N55E037 and N55E038 up to 38.6667 E, height
// col + 2 row, with a void block.
TEST(TerrainImport, GeographicRasterGivesTheSamplesWithSharedEdgesAndVoids) {
    const TScratchFolder out("geographic");
    TRasterLayout layout = geographicGrid(56, 37, 2001, 1201);
    layout.noData = kVoid;
    const auto inVoidBlock = [](int col, int row) { return row >= 100 && row < 200 && col >= 300 && col < 400; };
    writeGeoTiff(out / "dem.tif", layout, [&](int col, int row) { return inVoidBlock(col, row) ? kVoid : col + 2 * row; });

    const TImportSummary summary = importInto(out, {out / "dem.tif"});
    EXPECT_EQ(summary.written, 2);
    EXPECT_EQ(tileFiles(out), (std::vector<std::string>{"N55E037.hgt.zip", "N55E038.hgt.zip"}))
        << "the neighbours that the raster only grazes by half a pixel get no tile";

    const std::vector<std::int16_t> west = tile(out, "N55E037");
    const std::vector<std::int16_t> east = tile(out, "N55E038");
    struct TCase { const std::vector<std::int16_t>* tile; int row, col, metres; };
    for (const TCase& c : {TCase{&west, 0, 0, 0}, TCase{&west, 1200, 0, 2400}, TCase{&west, 600, 1200, 2400},
                           TCase{&west, 37, 911, 985}, TCase{&west, 150, 350, kVoid}, TCase{&east, 0, 0, 1200},
                           TCase{&east, 1200, 800, 4400}, TCase{&east, 10, 799, 2019}, TCase{&east, 10, 1000, kVoid},
                           TCase{&east, 1200, 1200, kVoid}})
        EXPECT_EQ((*c.tile)[sampleIndex(c.row, c.col)], c.metres) << "row " << c.row << ", column " << c.col;
    for (int row = 0; row <= 1200; ++row)
        ASSERT_EQ(west[sampleIndex(row, 1200)], east[sampleIndex(row, 0)]) << "shared edge, row " << row;
}

// A UTM zone 37 raster of 90 m pixels whose height rises 1 m per 100 m east
// and 1 m per 200 m north: bilinear resampling of a plane gives the plane.
TEST(TerrainImport, ProjectedRasterIsResampledAtTheSamplePoints) {
    const TScratchFolder out("utm");
    OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr), utm = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(wgs84, 4326);
    OSRImportFromEPSG(utm, 32637);
    OSRSetAxisMappingStrategy(wgs84, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH toUtm = OCTNewCoordinateTransformation(wgs84, utm);
    const auto utmOf = [&](double lat, double lon) {
        double x = lon, y = lat;
        OCTTransform(toUtm, 1, &x, &y, nullptr);
        return std::pair{x, y};
    };
    // Plain variables, not a structured binding: clang 14 cannot capture one in a lambda.
    const std::pair<double, double> origin = utmOf(55.5, 37.5);
    const double east0 = origin.first, north0 = origin.second;
    const auto plane = [&](double e, double n) { return 300 + (e - east0) / 100 + (n - north0) / 200; };
    TRasterLayout layout;
    layout.epsg = 32637;
    layout.type = GDT_Float32;
    layout.width = 400;
    layout.height = 400;
    layout.geoTransform = {east0 - 18000, 90, 0, north0 + 18000, 0, -90};
    writeGeoTiff(out / "utm.tif", layout, [&](int col, int row) {
        return plane(east0 - 18000 + (col + 0.5) * 90, north0 + 18000 - (row + 0.5) * 90);
    });

    importInto(out, {out / "utm.tif"});
    const std::vector<std::int16_t> heights = tile(out, "N55E037");
    for (const auto& [row, col] : {std::pair{600, 600}, std::pair{480, 520}, std::pair{700, 690}, std::pair{555, 444}}) {
        const auto [e, n] = utmOf(56 - row * kSampleDeg, 37 + col * kSampleDeg);
        EXPECT_NEAR(heights[sampleIndex(row, col)], plane(e, n), 1.0) << "row " << row << ", column " << col;
    }
    EXPECT_EQ(heights[sampleIndex(10, 10)], kVoid) << "outside the raster";
    OCTDestroyCoordinateTransformation(toUtm);
    OSRDestroySpatialReference(wgs84);
    OSRDestroySpatialReference(utm);
}

// 1" pixels of 60, 0, 30 m in turn along each row: a sample sits on a 0 m
// pixel between a 60 and a 30, so interpolation would give 0 and the cell
// average gives 30.
TEST(TerrainImport, RasterFinerThanTheTileIsAveragedOverEachCell) {
    const TScratchFolder out("fine");
    writeGeoTiff(out / "fine.tif", geographicGrid(55.9, 37.1, 180, 180, 3),
                 [](int col, int) { return 30 * (col % 3); });
    importInto(out, {out / "fine.tif"});
    const std::vector<std::int16_t> heights = tile(out, "N55E037");
    for (const auto& [row, col] : {std::pair{130, 130}, std::pair{150, 171}, std::pair{170, 140}})
        EXPECT_EQ(heights[sampleIndex(row, col)], 30) << "row " << row << ", column " << col;
}

// Regression: a NaN pixel of a float raster without a no-data value became a
// height through an undefined conversion. NaN and infinite pixels are voids,
// and a raster of nothing else gives no tile.
TEST(TerrainImport, NotFiniteFloatPixelsAreVoids) {
    const TScratchFolder out("not_finite");
    TRasterLayout layout = geographicGrid(56, 37, 1201, 1201);
    layout.type = GDT_Float32;
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    writeGeoTiff(out / "holes.tif", layout, [&](int col, int row) { return row < 400 ? (col < 600 ? nan : inf) : 100.0; });
    importInto(out, {out / "holes.tif"});
    const std::vector<std::int16_t> heights = tile(out, "N55E037");
    EXPECT_EQ(heights[sampleIndex(100, 100)], kVoid);
    EXPECT_EQ(heights[sampleIndex(100, 1000)], kVoid);
    EXPECT_EQ(heights[sampleIndex(1000, 600)], 100);

    writeGeoTiff(out / "empty.tif", layout, [&](int, int) { return nan; });
    EXPECT_EQ(importInto(out, {out / "empty.tif"}, true).empty, 1);
}

// Two rasters side by side, overlapping in columns 600 ... 700: each fills its
// part, the later one wins in the overlap, and no void is left.
TEST(TerrainImport, SeveralRastersFillOneTile) {
    const TScratchFolder out("several");
    writeGeoTiff(out / "west.tif", geographicGrid(56, 37, 701, 1201), [](int col, int) { return 1000 + col; });
    writeGeoTiff(out / "east.tif", geographicGrid(56, 37.5, 601, 1201), [](int col, int) { return 2600 + col; });
    EXPECT_EQ(importInto(out, {out / "west.tif", out / "east.tif"}).written, 1);
    const std::vector<std::int16_t> heights = tile(out, "N55E037");
    EXPECT_EQ(heights[sampleIndex(500, 300)], 1300);
    EXPECT_EQ(heights[sampleIndex(500, 650)], 2650);
    EXPECT_EQ(heights[sampleIndex(500, 1000)], 3000);
    EXPECT_EQ(std::ranges::count(heights, kVoid), 0);
}

// A stop after the first tile leaves one whole tile and no temporary file; the
// next run keeps it and builds the rest; --replace rebuilds both.
TEST(TerrainImport, StoppedImportResumesAndReplaceRebuilds) {
    const TScratchFolder out("resume");
    writeGeoTiff(out / "two.tif", geographicGrid(56, 37, 2401, 1201), [](int col, int) { return col; });
    const TImportSummary stopped = importInto(out, {out / "two.tif"}, false, [](const TImportProgress&) { return false; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.written, 1);
    EXPECT_EQ(tileFiles(out), std::vector<std::string>{"N55E037.hgt.zip"});

    const TImportSummary resumed = importInto(out, {out / "two.tif"});
    EXPECT_EQ(resumed.kept, 1);
    EXPECT_EQ(resumed.written, 1);
    EXPECT_EQ(importInto(out, {out / "two.tif"}, true).written, 2);
}

// The real SRTM3 tile written as a GeoTIFF (pixels centred on its samples) and
// imported again gives its 1201 x 1201 heights byte for byte.
TEST(TerrainImport, RealTileSurvivesTheRoundTripThroughGeoTiff) {
    const std::string archive = std::string(TAV_SHARED_GEODATA) + "SRTM3/N57E011.hgt.zip";
    if (!fs::exists(archive)) GTEST_SKIP() << "the shared GeoData folder with tile N57E011 is absent: " << archive;
    const std::vector<std::int16_t> original = rawTerrainTile(archive, "N57E011.hgt");
    const TScratchFolder out("roundtrip");
    TRasterLayout layout = geographicGrid(58, 11, 1201, 1201);
    layout.noData = kVoid;
    writeGeoTiff(out / "N57E011.tif", layout, [&](int col, int row) { return original[sampleIndex(row, col)]; });
    importInto(out, {out / "N57E011.tif"});
    EXPECT_TRUE(tile(out, "N57E011") == original);

    const TScratchFolder direct("direct_hgt");
    importInto(direct, {archive});
    EXPECT_TRUE(tile(direct, "N57E011") == original) << "the zipped .hgt read directly";
}

}  // namespace

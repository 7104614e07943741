// Terrain with voids and sources far finer than a tile, end to end: a DEM over
// the westmost tenth of N57E010 is built with voids; the height map loaded from
// it knows which samples were voids, and a path over them (or zones over the
// area) carries a data warning that a path over the data does not, in
// tav-calc's output too. A source that claims 10^6 x 10^6 pixels over one
// degree is refused at once, from disk and over HTTP; one with an overview is
// read through it.

#include <gtest/gtest.h>

#include <ogr_srs_api.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <sstream>

#include "app/calc/calc_dispatch.h"
#include "core/data_warnings.h"
#include "core/real_geodata.h"
#include "geodata/geodata_run.h"
#include "geodata/http_server_fixture.h"
#include "geodata/raster_fixture.h"
#include "io/id_file.h"
#include "terrain/height_map.h"
#include "terrain/terrain_voids.h"

namespace {

TInputData link(double lat1, double lon1, double lat2, double lon2) {
    TInputData in;
    in.latitude = {0, lat1, lat2};
    in.longitude = {0, lon1, lon2};
    return in;
}

bool mentions(const std::vector<std::string>& warnings, const std::string& text) {
    return std::ranges::any_of(warnings, [&text](const std::string& w) { return w.find(text) != std::string::npos; });
}

TEST(VoidTerrain, APathOrZonesOverVoidsCarryAWarningAPathOverDataDoesNot) {
    const TScratchFolder folder("void_warnings");
    TRasterLayout dem = geographicGrid(58, 10, 121, 1201);
    dem.type = GDT_Float32;
    writeGeoTiff(folder / "part.tif", dem, [](int col, int row) { return 100.0 + col + row; });
    ASSERT_EQ(run({"terrain", "--out", folder / "GeoData", "--allow-voids", folder / "part.tif"}).status, 0);
    const std::string geoData = folder / "GeoData/";
    const THeightMap map = hgtMap(geoData, {57.9, 57.1, 10.9, 10.05});

    const std::vector<TVoidTile> tiles = voidTilesOf(map);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].name, "N57E010");
    EXPECT_NEAR(tiles[0].share, 1080.0 / 1201, 1e-12);

    EXPECT_FALSE(mentions(linkDataWarnings(geoData, map, link(57.3, 10.01, 57.6, 10.09), false), "пустоты"))
        << "a path over the data";
    const std::vector<std::string> overVoids = linkDataWarnings(geoData, map, link(57.3, 10.3, 57.6, 10.6), false);
    EXPECT_TRUE(mentions(overVoids, "Под трассой пустоты рельефа (нет данных) в плитках N57E010: высоты 100 % точек "
                                    "профиля взяты из заполненных пустот"))
        << joinedWarnings(overVoids);
    const std::vector<std::string> acrossTheEdge = linkDataWarnings(geoData, map, link(57.5, 10.05, 57.5, 10.15), false);
    EXPECT_TRUE(mentions(acrossTheEdge, "в плитках N57E010: высоты ")) << joinedWarnings(acrossTheEdge);
    EXPECT_FALSE(mentions(acrossTheEdge, "высоты 100 %")) << "half the path is over data: " << joinedWarnings(acrossTheEdge);

    const std::string zones = "В рельефе области есть пустоты (нет данных): N57E010 (89.93 %)";
    EXPECT_TRUE(mentions(linkDataWarnings(geoData, map, link(57.3, 10.01, 57.6, 10.09), true), zones));
    EXPECT_TRUE(mentions(areaDataWarnings(geoData, map), zones));
}

// tav-calc says it on standard error and under "warnings" in its JSON.
TEST(VoidTerrain, TavCalcWarnsOfAPathOverVoids) {
    const TScratchFolder folder("void_calc");
    TRasterLayout dem = geographicGrid(58, 11, 121, 1201);
    dem.type = GDT_Float32;
    writeGeoTiff(folder / "part.tif", dem, [](int, int) { return 40.0; });
    ASSERT_EQ(run({"terrain", "--out", folder / "GeoData", "--allow-voids", folder / "part.tif"}).status, 0);
    ASSERT_EQ(run({"itu", "--out", folder / "GeoData"}).status, 0);
    saveIDFile(folder / "link.dat", seaToCityLink());
    const TProcessWorkFolder own;
    std::ostringstream out, err;
    std::streambuf* const standardError = std::cerr.rdbuf(err.rdbuf());
    const std::vector<std::string> args{folder / "link.dat", "--geodata", folder / "GeoData", "--json"};
    const int status = runCalc(args, out, err);
    std::cerr.rdbuf(standardError);
    EXPECT_EQ(status, 0) << err.str();
    const std::string warning = "Под трассой пустоты рельефа (нет данных) в плитках N57E011: высоты 100 % точек профиля";
    EXPECT_NE(err.str().find(warning), std::string::npos) << err.str();
    EXPECT_NE(out.str().find(warning), std::string::npos) << out.str();
}

// Sparse: the file holds its block tables, no pixel.
void writeHugeSparseTiff(const std::string& path) {
    GDALAllRegister();
    const char* options[] = {"TILED=YES", "BLOCKXSIZE=4096", "BLOCKYSIZE=4096", "SPARSE_OK=TRUE", "BIGTIFF=YES", nullptr};
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), 1000000, 1000000, 1, GDT_Int16,
                                      const_cast<char**>(options));
    ASSERT_NE(dataset, nullptr);
    std::array<double, 6> gt{37, 1e-6, 0, 56, 0, -1e-6};
    GDALSetGeoTransform(dataset, gt.data());
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, 4326);
    GDALSetSpatialRef(dataset, srs);
    OSRDestroySpatialReference(srs);
    GDALClose(dataset);
}

TEST(VoidTerrain, ASourceFarFinerThanTheTileWithoutOverviewsIsRefusedAtOnce) {
    const TScratchFolder folder("huge_source");
    writeHugeSparseTiff(folder / "huge.tif");
    const TRun fromDisk = run({"terrain", "--out", folder / "GeoData", folder / "huge.tif"});
    EXPECT_EQ(fromDisk.status, 2);
    EXPECT_NE(fromDisk.err.find("huge.tif»: пиксель 0.0036″ намного мельче 3″ плитки"), std::string::npos) << fromDisk.err;

    THttpTestServer server;
    const std::string path = "/Copernicus_DSM_COG_30_N55_00_E037_00_DEM/Copernicus_DSM_COG_30_N55_00_E037_00_DEM.tif";
    server.serve(path, fileBytes(folder / "huge.tif"));
    server.serve("/tileList.txt", "Copernicus_DSM_COG_30_N01_00_E001_00_DEM\n");  // no land cover is sea
    const auto started = std::chrono::steady_clock::now();
    const TRun fetched = run({"fetch", "--out", folder / "Fetched", "--bounds", "55.9,55.1,37.9,37.1", "--dem", "glo90",
                              "--dem-url", server.baseUrl(), "--landcover-url", server.baseUrl()});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_EQ(fetched.status, 1);
    EXPECT_NE(fetched.out.find("N55E037: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + path), std::string::npos) << fetched.out;
    EXPECT_NE(fetched.out.find("намного мельче 3″ плитки"), std::string::npos) << fetched.out;
}

// 0.05" pixels with an overview of 0.1": the tile is read from the overview
// (500 m there, 900 m at full resolution).
TEST(VoidTerrain, ASourceFarFinerThanTheTileIsReadThroughItsOverview) {
    const TScratchFolder folder("fine_source");
    TRasterLayout fine;
    fine.width = fine.height = 720;
    fine.geoTransform = {37.5, 0.05 / 3600, 0, 55.5, 0, -0.05 / 3600};
    writeGeoTiff(folder / "fine.tif", fine, [](int, int) { return 500.0; });
    GDALDatasetH dataset = GDALOpen((folder / "fine.tif").c_str(), GA_Update);
    ASSERT_NE(dataset, nullptr);
    int factor = 2;
    ASSERT_EQ(GDALBuildOverviews(dataset, "NEAREST", 1, &factor, 0, nullptr, nullptr, nullptr), CE_None);
    GDALFillRaster(GDALGetRasterBand(dataset, 1), 900, 0);
    GDALClose(dataset);

    const TRun built = run({"terrain", "--out", folder / "GeoData", "--allow-voids", folder / "fine.tif"});
    ASSERT_EQ(built.status, 0) << built.err;
    const std::vector<std::int16_t> tile = rawTerrainTile(folder / "GeoData/SRTM3/N55E037.hgt.zip", "N55E037.hgt");
    EXPECT_EQ(tile[sampleIndex(606, 606)], 500);
}

}  // namespace

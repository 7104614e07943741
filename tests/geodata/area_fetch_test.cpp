// tav-geodata fetch against a test HTTP server on 127.0.0.1 that serves COGs
// made here under the public names: tiles fetched over HTTP equal, byte for
// byte, the tiles the builder makes from the same files on disk; a source
// tile the server lacks (404) becomes a sea tile; a server error leaves the
// tile unbuilt and a rerun fetches only it; one degree of a 3 x 3-degree
// land-cover file reads well under half of it; a server without byte ranges,
// no server at all and a server that never answers end with the URL named.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "base/tav_error.h"
#include "geodata/area_fetch.h"
#include "geodata/folder_check.h"
#include "geodata/http_server_fixture.h"
#include "geodata/raster_fixture.h"
#include "geodata/raster_import.h"
#include "io/data_attribution.h"

namespace {

namespace fs = std::filesystem;

// Short network time-outs for this program, set before GDAL's first use reads
// them; the program's defaults are minutes.
const bool kShortTimeouts = [] {
    setenv("GDAL_HTTP_LOW_SPEED_TIME", "1", 1);
    setenv("GDAL_HTTP_CONNECTTIMEOUT", "2", 1);
    setenv("GDAL_HTTP_RETRY_DELAY", "0.1", 1);
    return true;
}();

const std::string kDemN57E010 = "/Copernicus_DSM_COG_30_N57_00_E010_00_DEM/Copernicus_DSM_COG_30_N57_00_E010_00_DEM.tif";
const std::string kDemN57E011 = "/Copernicus_DSM_COG_30_N57_00_E011_00_DEM/Copernicus_DSM_COG_30_N57_00_E011_00_DEM.tif";
const std::string kDemN58E011 = "/Copernicus_DSM_COG_30_N58_00_E011_00_DEM/Copernicus_DSM_COG_30_N58_00_E011_00_DEM.tif";
const std::string kCoverN57E009 = "/v200/2021/map/ESA_WorldCover_10m_2021_v200_N57E009_Map.tif";

// The sources, written once for every test: two GLO-90 tiles (3" rows, 4.5"
// columns north of 50 degrees, pixel centres on the degree lines) and one
// WorldCover file of 3 x 3 degrees in 3" pixels whose edges lie on the degree
// lines, with patches of the WorldCover classes.
class AreaFetch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sources_ = std::make_unique<TScratchFolder>("fetch_sources");
        for (const auto& [path, lat, lon] : {std::tuple{kDemN57E010, 57, 10}, std::tuple{kDemN57E011, 57, 11},
                                             std::tuple{kDemN58E011, 58, 11}}) {
            TRasterLayout dem;
            dem.type = GDT_Float32;
            dem.width = 800;
            dem.height = 1200;
            dem.geoTransform = {lon - 1.0 / 1600, 1.0 / 800, 0, lat + 1 + 1.0 / 2400, 0, -1.0 / 1200};
            fs::create_directories(fs::path(local(path)).parent_path());
            const auto height = [lat, lon](int col, int row) { return 40 * lon + lat + 0.37 * col + 0.11 * row + (col * row % 7) * 0.5; };
            writeCog(local(path), dem, height, 256);
        }
        TRasterLayout cover;
        cover.type = GDT_Byte;
        cover.width = cover.height = 3600;
        cover.geoTransform = {9, 1.0 / 1200, 0, 60, 0, -1.0 / 1200};
        fs::create_directories(fs::path(local(kCoverN57E009)).parent_path());
        writeCog(local(kCoverN57E009), cover, [](int col, int row) {
            const unsigned patch = static_cast<unsigned>(col / 4) * 2654435761u ^ static_cast<unsigned>(row / 4) * 40503u;
            return 10.0 * (1 + patch % 10);
        }, 256);
    }
    static void TearDownTestSuite() { sources_.reset(); }

    static std::string local(const std::string& publicPath) { return *sources_ / ("public" + publicPath); }

    static void serveSource(THttpTestServer& server, const std::string& publicPath) {
        server.serve(publicPath, fileBytes(local(publicPath)));
    }

    static std::unique_ptr<TScratchFolder> sources_;
};

std::unique_ptr<TScratchFolder> AreaFetch::sources_;

TFetchRequest requestFor(const std::string& out, TGeoBounds bounds, const std::string& base) {
    return {out, bounds, TDemProduct::Glo90, base, base, false};
}

const TGeoBounds kFourTiles{58.5, 57.5, 11.5, 10.5};

TEST_F(AreaFetch, TilesOverHttpEqualTheBuildersTilesFromDiskAndSeaAndFailuresAreListed) {
    const TScratchFolder out("fetch_out");
    THttpTestServer server;
    for (const std::string& path : {kDemN57E010, kDemN57E011, kCoverN57E009}) serveSource(server, path);
    server.failWith(kDemN58E011, 500);
    const std::vector<std::string> args{"fetch",     "--out", out / "GeoData", "--bounds", "58.5,57.5,11.5,10.5",
                                        "--dem",     "glo90", "--dem-url",     server.baseUrl(), "--landcover-url",
                                        server.baseUrl()};
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(runGeoData(args, stdOut, stdErr), 1) << stdErr.str();
    EXPECT_NE(stdOut.str().find("N58E010: рельеф — море"), std::string::npos) << stdOut.str();
    EXPECT_NE(stdOut.str().find("N58E011: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + kDemN58E011 + ": сервер ответил HTTP 500"),
              std::string::npos) << stdOut.str();
    EXPECT_NE(stdOut.str().find("плиток: 4, из них с морем: 1, не загружено: 1"), std::string::npos) << stdOut.str();
    EXPECT_EQ(std::ranges::count(stdErr.str(), '\n'), 4) << "a progress line per tile:\n" << stdErr.str();

    const TScratchFolder disk("fetch_disk");
    const TImportRequest fromDisk{{local(kDemN57E010), local(kDemN57E011)}, disk / "GeoData", kFourTiles, false};
    EXPECT_EQ(importTerrain(fromDisk, {}).written, 2);
    const TImportRequest coverFromDisk{{local(kCoverN57E009)}, disk / "GeoData", kFourTiles, false};
    EXPECT_EQ(importLandCover(coverFromDisk, classTableByName("worldcover"), {}).written, 4);
    for (const std::string tile : {"SRTM3/N57E010.hgt.zip", "SRTM3/N57E011.hgt.zip", "LCV/N57E010.lcv.zip",
                                   "LCV/N57E011.lcv.zip", "LCV/N58E010.lcv.zip", "LCV/N58E011.lcv.zip"})
        EXPECT_EQ(fileBytes(out / ("GeoData/" + tile)), fileBytes(disk / ("GeoData/" + tile))) << tile;
    const std::vector<std::int16_t> sea = rawTerrainTile(out / "GeoData/SRTM3/N58E010.hgt.zip", "N58E010.hgt");
    EXPECT_TRUE(std::ranges::all_of(sea, [](std::int16_t h) { return h == 0; }));
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N58E011.hgt.zip"));
    EXPECT_FALSE(checkGeoDataFolder(out / "GeoData", kFourTiles).complete());
    const std::vector<std::string> attribution = readDataAttribution(out / "GeoData");
    ASSERT_EQ(attribution.size(), 3u);
    EXPECT_NE(attribution[0].find("© DLR e.V. 2010-2014 and © Airbus Defence and Space GmbH 2014-2018"), std::string::npos);
    EXPECT_NE(attribution[1].find("CC BY 4.0"), std::string::npos);

    // The server mends its error: a rerun fetches that tile only.
    serveSource(server, kDemN58E011);
    const int demRequestsBefore = server.requestsFor(kDemN57E010);
    std::ostringstream again, againErr;
    EXPECT_EQ(runGeoData(args, again, againErr), 0) << againErr.str() << again.str();
    EXPECT_EQ(server.requestsFor(kDemN57E010), demRequestsBefore) << "built tiles are kept";
    EXPECT_GT(server.requestsFor(kDemN58E011), 1);
    EXPECT_TRUE(checkGeoDataFolder(out / "GeoData", kFourTiles).complete());
}

TEST_F(AreaFetch, OneDegreeOfAThreeDegreeLandCoverFileReadsWellUnderHalfOfIt) {
    const TScratchFolder out("fetch_one");
    THttpTestServer server;
    serveSource(server, kCoverN57E009);
    const TFetchSummary summary = fetchArea(requestFor(out / "GeoData", {57.9, 57.1, 10.9, 10.1}, server.baseUrl()), {});
    ASSERT_EQ(summary.tiles.size(), 1u);
    EXPECT_EQ(summary.tiles[0].landCover.outcome, TFetchOutcome::Built) << summary.tiles[0].landCover.problem;
    EXPECT_EQ(summary.tiles[0].terrain.outcome, TFetchOutcome::Sea);
    const double fileSize = static_cast<double>(fs::file_size(local(kCoverN57E009)));
    const double served = static_cast<double>(server.bytesSent(kCoverN57E009));
    EXPECT_GT(served, 0);
    EXPECT_LT(served, 0.3 * fileSize) << served << " of " << fileSize << " bytes";
    EXPECT_EQ(static_cast<double>(summary.bytesRead), served) << "the count shown is what the server sent";
}

TEST_F(AreaFetch, StoppingKeepsTheTilesDone) {
    const TScratchFolder out("fetch_stop");
    THttpTestServer server;
    serveSource(server, kCoverN57E009);
    int calls = 0;
    const TFetchSummary summary =
        fetchArea(requestFor(out / "GeoData", kFourTiles, server.baseUrl()), [&calls](const TFetchProgress&) { return ++calls < 2; });
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.tiles.size(), 2u);
    EXPECT_FALSE(summary.complete());
}

TEST_F(AreaFetch, ServerWithoutByteRangesLeavesTheTileUnbuiltNamingTheUrl) {
    const TScratchFolder out("fetch_whole");
    THttpTestServer server(THttpTestServer::TMode::WholeFilesOnly);
    serveSource(server, kDemN57E010);
    serveSource(server, kCoverN57E009);
    const TFetchSummary summary = fetchArea(requestFor(out / "GeoData", {57.9, 57.1, 10.9, 10.1}, server.baseUrl()), {});
    ASSERT_EQ(summary.tiles.size(), 1u);
    EXPECT_EQ(summary.tiles[0].terrain.outcome, TFetchOutcome::Failed);
    EXPECT_NE(summary.tiles[0].terrain.problem.find(server.baseUrl() + kDemN57E010), std::string::npos)
        << summary.tiles[0].terrain.problem;
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N57E010.hgt.zip"));
}

TEST_F(AreaFetch, NoServerOrASilentOneEndsTheFetchWithOneMessageNamingTheUrl) {
    THttpTestServer silent(THttpTestServer::TMode::Silent);
    for (const std::string& base : {"http://127.0.0.1:" + std::to_string(closedLocalPort()), silent.baseUrl()}) {
        const TScratchFolder out("fetch_none");
        try {
            fetchArea(requestFor(out / "GeoData", kFourTiles, base), {});
            ADD_FAILURE() << "no error for " << base;
        } catch (const TavError& error) {
            EXPECT_NE(std::string(error.what()).find("Сервер не отвечает: " + base + kDemN57E010),
                      std::string::npos) << error.what();
        }
    }
}

TEST_F(AreaFetch, ARemoteRasterThatNeverAnswersEndsTheImportNamingIt) {
    const TScratchFolder out("silent_terrain");
    THttpTestServer silent(THttpTestServer::TMode::Silent);
    for (const std::string& url : {"/vsicurl/" + silent.baseUrl() + kDemN57E010, silent.baseUrl() + kDemN57E010}) {
        std::ostringstream stdOut, stdErr;
        const std::vector<std::string> args{"terrain", "--out", out / "GeoData", url};
        EXPECT_EQ(runGeoData(args, stdOut, stdErr), 2);
        EXPECT_NE(stdErr.str().find(url), std::string::npos) << stdErr.str();
    }
}

TEST(FetchOptions, BadOptionsAreRefusedBeforeAnyRequest) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"fetch", "--out", "x", "--bounds", "1,2,3"},
          std::vector<std::string>{"fetch", "--out", "x", "--bounds", "58,57,12,11", "--dem", "glo60"},
          std::vector<std::string>{"fetch", "--bounds", "58,57,12,11"}}) {
        std::ostringstream stdOut, stdErr;
        EXPECT_EQ(runGeoData(args, stdOut, stdErr), 2);
        EXPECT_NE(stdErr.str().find("tav-geodata: "), std::string::npos) << stdErr.str();
        EXPECT_FALSE(fs::exists("x"));
    }
}

}  // namespace

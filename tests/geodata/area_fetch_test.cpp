// tav-geodata fetch against a test HTTP server on 127.0.0.1 that serves COGs
// made here under the public names: tiles fetched over HTTP equal, byte for
// byte, the tiles the builder makes from the same files on disk; a source
// tile the server lacks (404) becomes a sea tile where the bucket's tile list
// lacks it or the user says so, and a source of which nothing is found is
// refused; a server error leaves the tile unbuilt and a rerun fetches only it;
// one degree of a 3 x 3-degree land-cover file reads well under half of it; a
// server without byte ranges, no server at all and a server that never answers
// end with the URL named; a dripping server or a bad redirect fails its tile
// only, and a stop ends the fetch during a transfer; a damaged tile is fetched
// again; a DEM over part of a tile leaves voids that are counted.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <stop_token>
#include <thread>
#include <tuple>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "geodata/geodata_run.h"
#include "base/tav_error.h"
#include "geodata/area_fetch.h"
#include "geodata/folder_check.h"
#include "geodata/http_server_fixture.h"
#include "geodata/raster_fixture.h"
#include "geodata/raster_import.h"
#include "geodata/tile_archive.h"
#include "io/data_attribution.h"

namespace {

namespace fs = std::filesystem;

// Short network time-outs for this program, set before GDAL's first use reads
// them; the program's defaults are minutes.
const bool kShortTimeouts = [] {
    // This runs while globals are initialised, before any test. The last argument 1 overwrites
    // values already in the environment, so a caller's longer time-outs cannot stretch the tests.
    // The constant exists for this side effect; its value is not used.
    setenv("GDAL_HTTP_LOW_SPEED_TIME", "1", 1);
    setenv("GDAL_HTTP_CONNECTTIMEOUT", "2", 1);
    setenv("GDAL_HTTP_RETRY_DELAY", "0.1", 1);
    return true;
}();

// A tile is named after its south-west corner: N57E010 spans latitudes 57 to 58 and longitudes 10
// to 11. The same string serves as the path on the server and, under the sources folder, as the
// path on disk.
const std::string kDemN57E010 = "/Copernicus_DSM_COG_30_N57_00_E010_00_DEM/Copernicus_DSM_COG_30_N57_00_E010_00_DEM.tif";
const std::string kDemN57E011 = "/Copernicus_DSM_COG_30_N57_00_E011_00_DEM/Copernicus_DSM_COG_30_N57_00_E011_00_DEM.tif";
const std::string kDemN58E010 = "/Copernicus_DSM_COG_30_N58_00_E010_00_DEM/Copernicus_DSM_COG_30_N58_00_E010_00_DEM.tif";
const std::string kDemN58E011 = "/Copernicus_DSM_COG_30_N58_00_E011_00_DEM/Copernicus_DSM_COG_30_N58_00_E011_00_DEM.tif";
// This file spans three degrees each way, 57 to 60 north and 9 to 12 east, so it covers all four
// tiles the tests ask for.
const std::string kCoverN57E009 = "/v200/2021/map/ESA_WorldCover_10m_2021_v200_N57E009_Map.tif";

// The sources, written once for every test: two GLO-90 tiles (3" rows, 4.5"
// columns north of 50 degrees, pixel centres on the degree lines) and one
// WorldCover file of 3 x 3 degrees in 3" pixels whose edges lie on the degree
// lines, with patches of the WorldCover classes.
class AreaFetch : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder comes first because local() builds its paths from it.
        sources_ = std::make_unique<TScratchFolder>("fetch_sources");
        for (const auto& [path, lat, lon] : {std::tuple{kDemN57E010, 57, 10}, std::tuple{kDemN57E011, 57, 11},
                                             std::tuple{kDemN58E011, 58, 11}}) {
            // The origin is the outer corner of the first pixel, so it lies half a pixel west and
            // north of the degree lines: 1/1600 and 1/2400 of a degree. For N57E010 the centre of
            // the first pixel then falls on 58 north, 10 east.
            TRasterLayout dem;
            dem.type = GDT_Float32;
            dem.width = 800;
            dem.height = 1200;
            dem.geoTransform = {lon - 1.0 / 1600, 1.0 / 800, 0, lat + 1 + 1.0 / 2400, 0, -1.0 / 1200};
            fs::create_directories(fs::path(local(path)).parent_path());
            // The base height differs between tiles, 457 for N57E010 and 497 for N57E011, and the
            // slopes differ between columns and rows. A swapped tile, a shift or a transposition
            // therefore changes the result.
            const auto height = [lat, lon](int col, int row) { return 40 * lon + lat + 0.37 * col + 0.11 * row + (col * row % 7) * 0.5; };
            writeCog(local(path), dem, height, 256);
        }
        // 3600 pixels of 1/1200 degree make three degrees, starting at the corner 60 north, 9
        // east.
        TRasterLayout cover;
        cover.type = GDT_Byte;
        cover.width = cover.height = 3600;
        cover.geoTransform = {9, 1.0 / 1200, 0, 60, 0, -1.0 / 1200};
        fs::create_directories(fs::path(local(kCoverN57E009)).parent_path());
        writeCog(local(kCoverN57E009), cover, [](int col, int row) {
            // Patches of 4 x 4 pixels get a class from a hash of their position, with values from
            // 10 to 100 in steps of 10. The arithmetic is unsigned, so overflow wraps in a defined
            // way and the pattern is the same on each run.
            const unsigned patch = static_cast<unsigned>(col / 4) * 2654435761u ^ static_cast<unsigned>(row / 4) * 40503u;
            return 10.0 * (1 + patch % 10);
        }, 256);
    }
    // Releases the folder when the suite ends instead of leaving it to the destruction of globals.
    static void TearDownTestSuite() { sources_.reset(); }

    // The WorldCover file of the sources in 30" pixels: a tile of it builds at
    // once, for the tests about other things than land cover.
    static void serveCoarseCover(THttpTestServer& server) {
        // Written by the first test that needs it and reused by the later ones. Its 360 pixels of
        // 1/120 degree cover the same three degrees as the fine file and are served under the same
        // name.
        const std::string path = *sources_ / "coarse_cover.tif";
        if (!fs::exists(path)) {
            TRasterLayout cover;
            cover.type = GDT_Byte;
            cover.width = cover.height = 360;
            cover.geoTransform = {9, 1.0 / 120, 0, 60, 0, -1.0 / 120};
            writeCog(path, cover, [](int col, int row) { return 10.0 * (1 + (col + row) % 10); }, 256);
        }
        server.serve(kCoverN57E009, fileBytes(path));
    }

    // The public path begins with a slash, so plain concatenation gives public/Copernicus... and
    // the files on disk keep the layout of the server.
    static std::string local(const std::string& publicPath) { return *sources_ / ("public" + publicPath); }

    // Serves the very bytes that lie on disk, which is what makes a byte-for-byte comparison of
    // the two routes meaningful.
    static void serveSource(THttpTestServer& server, const std::string& publicPath) {
        server.serve(publicPath, fileBytes(local(publicPath)));
    }

    // Static, because the set-up of the suite runs without a test object.
    static std::unique_ptr<TScratchFolder> sources_;
};

std::unique_ptr<TScratchFolder> AreaFetch::sources_;

TFetchRequest requestFor(const std::string& out, TGeoBounds bounds, const std::string& base) {
    // Terrain and land cover share one base address, so a single test server plays both sources.
    return {out, bounds, TDemProduct::Glo90, base, base, false};
}

// The order is north, south, east, west. The box reaches half a degree into each of N57E010,
// N57E011, N58E010 and N58E011.
const TGeoBounds kFourTiles{58.5, 57.5, 11.5, 10.5};

// The bucket's list of the tiles it holds: the three DEM tiles of the sources
// (N58E010 is sea).
const std::string kTileList =
    "Copernicus_DSM_COG_30_N57_00_E010_00_DEM\nCopernicus_DSM_COG_30_N57_00_E011_00_DEM\r\n"
    "Copernicus_DSM_COG_30_N58_00_E011_00_DEM/Copernicus_DSM_COG_30_N58_00_E011_00_DEM.tif\n";

// Land-cover tiles already in the folder, so that a test about terrain builds
// none (a land-cover tile takes seconds).
void keepLandCover(const std::string& geoData, const std::vector<std::string>& tiles) {
    // Each tile holds 1201 x 1201 bytes, all of them 10. The folder must exist before the archives
    // are written into it.
    fs::create_directories(geoData + "/LCV");
    for (const std::string& tile : tiles)
        writeTileArchive(geoData + "/LCV/" + tile + ".lcv.zip", tile + ".lcv", std::vector<std::uint8_t>(1201 * 1201, 10));
}

// A list whose one tile lies far away: the DEM tiles of the tests are sea.
const std::string kSeaOnlyList = "Copernicus_DSM_COG_30_N01_00_E001_00_DEM\n";

// The order matters: one test replaces element 8, the value of --dem-url.
std::vector<std::string> fetchArgs(const std::string& out, const std::string& bounds, const std::string& base) {
    return {"fetch", "--out", out, "--bounds", bounds, "--dem", "glo90", "--dem-url", base, "--landcover-url", base};
}

TEST_F(AreaFetch, TilesOverHttpEqualTheBuildersTilesFromDiskAndSeaAndFailuresAreListed) {
    const TScratchFolder out("fetch_out");
    THttpTestServer server;
    // N58E010 is neither served nor in the tile list, which makes it sea. N58E011 is in the list
    // but answers with an error, so it must not pass for sea.
    for (const std::string& path : {kDemN57E010, kDemN57E011, kCoverN57E009}) serveSource(server, path);
    server.serve("/tileList.txt", kTileList);
    server.failWith(kDemN58E011, 500);
    const std::vector<std::string> args{"fetch",     "--out", out / "GeoData", "--bounds", "58.5,57.5,11.5,10.5",
                                        "--dem",     "glo90", "--dem-url",     server.baseUrl(), "--landcover-url",
                                        server.baseUrl()};
    std::ostringstream stdOut, stdErr;
    // Status 1 means that the run went through but left something unfinished; requests refused
    // outright give 2 in the tests below.
    EXPECT_EQ(runGeoData(args, stdOut, stdErr), 1) << stdErr.str();
    EXPECT_NE(stdOut.str().find("N58E010: рельеф — море"), std::string::npos) << stdOut.str();
    EXPECT_NE(stdOut.str().find("N58E011: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + kDemN58E011 + ": сервер ответил HTTP 500"),
              std::string::npos) << stdOut.str();
    EXPECT_NE(stdOut.str().find("плиток: 4, из них с морем: 1, не загружено: 1"), std::string::npos) << stdOut.str();
    EXPECT_EQ(std::ranges::count(stdErr.str(), '\n'), 4) << "a progress line per tile:\n" << stdErr.str();

    const TScratchFolder disk("fetch_disk");
    // N58E011 is left out because its fetch failed, hence two terrain tiles. The one land-cover
    // file still yields four tiles.
    const TImportRequest fromDisk{{local(kDemN57E010), local(kDemN57E011)}, disk / "GeoData", kFourTiles, false};
    EXPECT_EQ(importTerrain(fromDisk, {}).written, 2);
    const TImportRequest coverFromDisk{{local(kCoverN57E009)}, disk / "GeoData", kFourTiles, false};
    EXPECT_EQ(importLandCover(coverFromDisk, classTableByName("worldcover"), {}).written, 4);
    // Whole archives are compared, not just the samples inside, so both routes must also pack
    // their tiles identically.
    for (const std::string tile : {"SRTM3/N57E010.hgt.zip", "SRTM3/N57E011.hgt.zip", "LCV/N57E010.lcv.zip",
                                   "LCV/N57E011.lcv.zip", "LCV/N58E010.lcv.zip", "LCV/N58E011.lcv.zip"})
        EXPECT_EQ(fileBytes(out / ("GeoData/" + tile)), fileBytes(disk / ("GeoData/" + tile))) << tile;
    // Sea is written as a real tile of zero heights. The folder can then tell sea from a tile that
    // is still missing.
    const std::vector<std::int16_t> sea = rawTerrainTile(out / "GeoData/SRTM3/N58E010.hgt.zip", "N58E010.hgt");
    EXPECT_TRUE(std::ranges::all_of(sea, [](std::int16_t h) { return h == 0; }));
    // A failed tile leaves no file behind. That gap is what makes the folder incomplete and what
    // the rerun fills.
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N58E011.hgt.zip"));
    EXPECT_FALSE(checkGeoDataFolder(out / "GeoData", kFourTiles).complete());
    const std::vector<std::string> attribution = readDataAttribution(out / "GeoData");
    ASSERT_EQ(attribution.size(), 3u);
    EXPECT_NE(attribution[0].find("© DLR e.V. 2010-2014 and © Airbus Defence and Space GmbH 2014-2018"), std::string::npos);
    EXPECT_NE(attribution[1].find("CC BY 4.0"), std::string::npos);

    // The server mends its error: a rerun fetches that tile only.
    serveSource(server, kDemN58E011);
    // The server goes on counting across both runs, so the number is taken here and must not grow
    // during the rerun.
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
    server.serve("/tileList.txt", kSeaOnlyList);
    // The bounds lie inside N57E010, so one tile is asked for. The tile list names only a distant
    // tile, which turns the missing DEM into sea and leaves land cover as the one thing to read.
    const TFetchSummary summary = fetchArea(requestFor(out / "GeoData", {57.9, 57.1, 10.9, 10.1}, server.baseUrl()), {});
    ASSERT_EQ(summary.tiles.size(), 1u);
    EXPECT_EQ(summary.tiles[0].landCover.outcome, TFetchOutcome::Built) << summary.tiles[0].landCover.problem;
    EXPECT_EQ(summary.tiles[0].terrain.outcome, TFetchOutcome::Sea);
    const double fileSize = static_cast<double>(fs::file_size(local(kCoverN57E009)));
    const double served = static_cast<double>(server.bytesSent(kCoverN57E009));
    EXPECT_GT(served, 0);
    // One degree square is a ninth of the file, about 11 %. The limit of 30 % leaves room for the
    // file's header and for blocks that straddle the tile's edges.
    EXPECT_LT(served, 0.3 * fileSize) << served << " of " << fileSize << " bytes";
    // The equality also means that the tile list and the 404 replies are not part of the count.
    EXPECT_EQ(static_cast<double>(summary.bytesRead), served) << "the count shown is what the server sent";
}

TEST_F(AreaFetch, StoppingKeepsTheTilesDone) {
    const TScratchFolder out("fetch_stop");
    THttpTestServer server;
    serveSource(server, kCoverN57E009);
    server.serve("/tileList.txt", kSeaOnlyList);
    int calls = 0;
    const TFetchSummary summary =
        fetchArea(requestFor(out / "GeoData", kFourTiles, server.baseUrl()), [&calls](const TFetchProgress&) { return ++calls < 2; });
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.tiles.size(), 2u);
    EXPECT_FALSE(summary.complete());
}

TEST_F(AreaFetch, ServerWithoutByteRangesLeavesTheTileUnbuiltNamingTheUrl) {
    const TScratchFolder out("fetch_whole");
    // In this mode the server cannot give GDAL parts of a file.
    THttpTestServer server(THttpTestServer::TMode::WholeFilesOnly);
    serveSource(server, kDemN57E010);
    serveSource(server, kCoverN57E009);
    const TFetchSummary summary = fetchArea(requestFor(out / "GeoData", {57.9, 57.1, 10.9, 10.1}, server.baseUrl()), {});
    ASSERT_EQ(summary.tiles.size(), 1u);
    // The failure is reported in the tile's own result; fetchArea still returns a summary instead
    // of throwing.
    EXPECT_EQ(summary.tiles[0].terrain.outcome, TFetchOutcome::Failed);
    EXPECT_NE(summary.tiles[0].terrain.problem.find(server.baseUrl() + kDemN57E010), std::string::npos)
        << summary.tiles[0].terrain.problem;
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N57E010.hgt.zip"));
}

TEST_F(AreaFetch, NoServerOrASilentOneEndsTheFetchWithOneMessageNamingTheUrl) {
    THttpTestServer silent(THttpTestServer::TMode::Silent);
    // A closed port refuses the connection at once, while the silent server accepts it and then
    // says nothing. Both must end in the same message.
    for (const std::string& base : {"http://127.0.0.1:" + std::to_string(closedLocalPort()), silent.baseUrl()}) {
        const TScratchFolder out("fetch_none");
        try {
            // Four tiles are asked for, but the error is thrown and names the DEM of N57E010. The
            // fetch gives up as a whole instead of waiting for a time-out on tile after tile.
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
    // The same address in two spellings, with GDAL's /vsicurl/ prefix and as a plain URL. The
    // message must quote it the way it was given.
    for (const std::string& url : {"/vsicurl/" + silent.baseUrl() + kDemN57E010, silent.baseUrl() + kDemN57E010}) {
        std::ostringstream stdOut, stdErr;
        const std::vector<std::string> args{"terrain", "--out", out / "GeoData", url};
        EXPECT_EQ(runGeoData(args, stdOut, stdErr), 2);
        EXPECT_NE(stdErr.str().find(url), std::string::npos) << stdErr.str();
    }
}

// Needs no server or sources, hence no fixture. The cases are bounds with three numbers instead of
// four, an unknown DEM product and a missing --out.
TEST(FetchOptions, BadOptionsAreRefusedBeforeAnyRequest) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"fetch", "--out", "x", "--bounds", "1,2,3"},
          std::vector<std::string>{"fetch", "--out", "x", "--bounds", "58,57,12,11", "--dem", "glo60"},
          std::vector<std::string>{"fetch", "--bounds", "58,57,12,11"}}) {
        std::ostringstream stdOut, stdErr;
        EXPECT_EQ(runGeoData(args, stdOut, stdErr), 2);
        EXPECT_NE(stdErr.str().find("tav-geodata: "), std::string::npos) << stdErr.str();
        // The relative name "x" is looked up in the working directory: a refusal must come before
        // the output folder is made.
        EXPECT_FALSE(fs::exists("x"));
    }
}

TEST_F(AreaFetch, A404IsSeaOnlyWhereTheTileListLacksTheTileOrTheUserSaysSo) {
    THttpTestServer server;
    // No tile list is served yet, so in the first block nothing can tell whether the 404 for
    // N57E011 means sea.
    serveSource(server, kDemN57E010);
    serveCoarseCover(server);
    const std::string twoTiles = "57.9,57.1,11.9,10.1";  // N57E010 (served), N57E011 (404)
    {
        const TScratchFolder out("fetch_nolist");
        keepLandCover(out / "GeoData", {"N57E010", "N57E011"});
        const TRun refused = run(fetchArgs(out / "GeoData", twoTiles, server.baseUrl()));
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_NE(refused.out.find("N57E011: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + kDemN57E011 +
                                   ": сервер ответил HTTP 404, а списка плиток источника нет; если здесь море, "
                                   "повторите с --missing-is-sea"), std::string::npos) << refused.out;
        EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N57E011.hgt.zip"));
        // The rerun goes to the same folder, where N57E010 is already built, and settles the one
        // tile left open.
        std::vector<std::string> seaArgs = fetchArgs(out / "GeoData", twoTiles, server.baseUrl());
        seaArgs.push_back("--missing-is-sea");
        const TRun sea = run(seaArgs);
        EXPECT_EQ(sea.status, 0) << sea.err << sea.out;
        EXPECT_NE(sea.out.find("N57E011: рельеф — море"), std::string::npos) << sea.out;
    }
    {
        // The list names N57E011: its 404 is a server that lacks a land tile.
        const TScratchFolder out("fetch_listed");
        keepLandCover(out / "GeoData", {"N57E010", "N57E011"});
        // From here on the server has a list, and it names N57E011.
        server.serve("/tileList.txt", kTileList);
        const TRun listed = run(fetchArgs(out / "GeoData", twoTiles, server.baseUrl()));
        // Without --missing-is-sea the contradiction between list and server is reported as an
        // unfinished run.
        EXPECT_EQ(listed.status, 1);
        EXPECT_NE(listed.out.find("HTTP 404, хотя по списку плиток ЦМР здесь суша"), std::string::npos) << listed.out;
    }
}

TEST_F(AreaFetch, ASourceOfWhichNothingIsFoundIsRefusedNamingItsUrlBeforeAnythingIsWritten) {
    THttpTestServer server;
    serveCoarseCover(server);
    const std::string typo = server.baseUrl() + "/copernicus-dem-90";
    // The option must not rescue a wrong address: with --missing-is-sea taken at its word, a
    // typing error would turn the whole area into sea.
    for (const bool missingIsSea : {false, true}) {
        const TScratchFolder out("fetch_typo");
        std::vector<std::string> args = fetchArgs(out / "GeoData", "58.5,57.5,11.5,10.5", server.baseUrl());
        // Element 8 is the value of --dem-url. The land-cover address stays right, so the refusal
        // is due to the DEM alone.
        args[8] = typo;
        if (missingIsSea) args.push_back("--missing-is-sea");
        const TRun refused = run(args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("Ни одной плитки этого источника не найдено: " + typo +
                                   " отвечает HTTP 404 на все файлы области (их 4; например, "), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("Верен ли адрес?"), std::string::npos) << refused.err;
        // is_empty throws for a path that does not exist, so this expects both folders to have
        // been created and to hold nothing.
        EXPECT_TRUE(fs::is_empty(out.path() / "GeoData/SRTM3"));
        EXPECT_TRUE(fs::is_empty(out.path() / "GeoData/LCV"));
    }
}

TEST_F(AreaFetch, ADrippingServerAndBadRedirectsFailTheirTileOnlyNamingWhatWentWrong) {
    const TScratchFolder out("fetch_faults");
    THttpTestServer server;
    for (const std::string& path : {kDemN57E010, kDemN57E011}) serveSource(server, path);
    serveCoarseCover(server);
    // N58E010 is added to the list, so that all four tiles count as land and no fault can be taken
    // for sea.
    server.serve("/tileList.txt", kTileList + "Copernicus_DSM_COG_30_N58_00_E010_00_DEM\n");
    server.drip(kDemN57E011);
    // The redirect points back to its own path and would never end if it were simply followed.
    server.redirect(kDemN58E011, kDemN58E011);
    // A redirect to a local file must be rejected because of its scheme, not read.
    server.redirect(kDemN58E010, "file:///etc/hostname");
    // With land cover already in place, the time measured below goes to terrain.
    keepLandCover(out / "GeoData", {"N57E010", "N57E011", "N58E010", "N58E011"});
    const auto started = std::chrono::steady_clock::now();
    const TRun faults = run(fetchArgs(out / "GeoData", "58.5,57.5,11.5,10.5", server.baseUrl()));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25)) << "the drip's deadline is a second here";
    EXPECT_EQ(faults.status, 1) << faults.err;
    EXPECT_NE(faults.out.find("N57E011: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + kDemN57E011), std::string::npos) << faults.out;
    EXPECT_NE(faults.out.find("N58E011: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + kDemN58E011 +
                              ": сервер перенаправляет запрос по кругу"), std::string::npos) << faults.out;
    EXPECT_NE(faults.out.find("N58E010: рельеф НЕ ЗАГРУЖЕН: " + server.baseUrl() + kDemN58E010 +
                              ": сервер перенаправляет запрос на адрес не по HTTP(S)"), std::string::npos) << faults.out;
    // The one sound tile is built although its three neighbours fail.
    EXPECT_TRUE(fs::exists(out.path() / "GeoData/SRTM3/N57E010.hgt.zip"));
    for (const char* tile : {"N57E011", "N58E010", "N58E011"})
        EXPECT_FALSE(fs::exists(out.path() / ("GeoData/SRTM3/" + std::string(tile) + ".hgt.zip"))) << tile;
}

TEST_F(AreaFetch, ADamagedTileIsFetchedAgainAndAVoidShareBeyondOnePercentIsUnfinished) {
    const TScratchFolder out("fetch_damaged");
    const TScratchFolder part("fetch_part");
    // A DEM over the westmost tenth of N57E010 only.
    TRasterLayout dem = geographicGrid(58, 10, 121, 1201);
    dem.type = GDT_Float32;
    // The grid has 121 columns where a full tile has 1201, so it reaches 0.1 degree east of
    // longitude 10.
    writeCog(part / "part.tif", dem, [](int col, int row) { return 100.0 + col + row; }, 256);
    THttpTestServer server;
    server.serve(kDemN57E010, fileBytes(part / "part.tif"));
    serveCoarseCover(server);
    const std::vector<std::string> args = fetchArgs(out / "GeoData", "57.9,57.1,10.9,10.1", server.baseUrl());
    const TRun voids = run(args);
    // The tile is built and kept, yet the run counts as unfinished because of its voids.
    EXPECT_EQ(voids.status, 1) << voids.err;
    // 121 of the 1201 columns have data, which leaves 1080 / 1201 = 89.93 % void.
    EXPECT_NE(voids.err.find("N57E010: рельеф загружен, пустоты (нет данных) 89.93 %"), std::string::npos) << voids.err;
    EXPECT_NE(voids.out.find("пустоты рельефа (нет данных) больше 1 % в плитках: N57E010 — 89.93 %"), std::string::npos)
        << voids.out;
    std::vector<std::string> allowed = args;
    allowed.push_back("--allow-voids");
    // The same folder again: the tile is not fetched a second time, but its voids are still
    // counted and reported. The option changes the verdict, not the tile.
    const TRun kept = run(allowed);
    EXPECT_EQ(kept.status, 0) << kept.out;
    EXPECT_NE(kept.err.find("рельеф уже был, пустоты (нет данных) 89.93 %"), std::string::npos) << kept.err;

    // An archive cut in half between runs is read, refused and fetched again.
    const fs::path archive = out.path() / "GeoData/SRTM3/N57E010.hgt.zip";
    // A ZIP file keeps its directory at the end, so cutting off the second half makes the archive
    // unreadable while the file still exists.
    fs::resize_file(archive, fs::file_size(archive) / 2);
    const TRun again = run(allowed);
    EXPECT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_NE(again.err.find("рельеф загружен заново (прежний файл не читался: "), std::string::npos) << again.err;
    TFolderReport report = checkGeoDataFolder(out / "GeoData", TGeoBounds{57.9, 57.1, 10.9, 10.1});
    // The new tile is readable, so what keeps the folder incomplete is its share of voids, and
    // allowing them in the report is enough to complete it.
    EXPECT_EQ(report.tiles.at(0).terrainProblem, "");
    EXPECT_FALSE(report.complete()) << "voids beyond 1 %";
    report.voidsAllowed = true;
    EXPECT_TRUE(report.complete());
}

// Last: the transfer a stop leaves ends with the server.
TEST_F(AreaFetch, AStopEndsTheFetchDuringATransferWritingNothing) {
    const TScratchFolder out("fetch_drip_stop");
    // Declared after the folder and therefore destroyed before it, so the transfer has ended by
    // the time the folder goes.
    THttpTestServer server;
    serveSource(server, kDemN57E010);
    serveCoarseCover(server);
    server.drip(kDemN57E010);
    // With the usual one second the slow transfer could end by its own time-out and hide whether
    // the stop worked. The short value is put back after the fetch.
    setenv("GDAL_HTTP_LOW_SPEED_TIME", "60", 1);
    std::stop_source stop;
    TFetchRequest request = requestFor(out / "GeoData", {57.9, 57.1, 10.9, 10.1}, server.baseUrl());
    request.stop = stop.get_token();
    // The stop has to come from another thread because fetchArea blocks this one. The stop source
    // is declared earlier, so it outlives the thread that refers to it.
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        stop.request_stop();
    });
    const auto started = std::chrono::steady_clock::now();
    const TFetchSummary summary = fetchArea(request, {});
    const auto took = std::chrono::steady_clock::now() - started;
    setenv("GDAL_HTTP_LOW_SPEED_TIME", "1", 1);
    // The stop comes after about one second, which leaves the fetch some 0.8 seconds to return.
    EXPECT_LT(took, std::chrono::milliseconds(1800));
    EXPECT_TRUE(summary.stopped);
    // The fetch returned without waiting for the transfer, which was still running at that moment.
    EXPECT_TRUE(summary.transferLeft);
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N57E010.hgt.zip"));
}

#ifdef TAV_GEODATA_PATH
// Ctrl-C during a transfer ends tav-geodata within a second with status 2.
TEST_F(AreaFetch, CtrlCEndsTheProgramDuringATransfer) {
    const TScratchFolder out("fetch_sigint");
    THttpTestServer server;
    serveSource(server, kDemN57E010);
    serveCoarseCover(server);
    server.drip(kDemN57E010);
    // The shell starts the program in the background, writes its process number to pid.txt, waits
    // for it and records its exit status. The prefix replaces the one-second time-out that the
    // program would inherit from this process. A shell without job control starts background
    // commands with SIGINT ignored, so the program must set its own handler for the signal to have
    // an effect.
    const std::string command = std::string("GDAL_HTTP_LOW_SPEED_TIME=60 ") + TAV_GEODATA_PATH + " fetch --out " +
                                (out / "GeoData") + " --bounds 57.9,57.1,10.9,10.1 --dem glo90 --dem-url " +
                                server.baseUrl() + " --landcover-url " + server.baseUrl() + " > " + (out / "stdout.txt") +
                                " 2>&1 & echo $! > " + (out / "pid.txt") + "; wait $!; echo $? > " + (out / "status.txt");
    // std::system returns when the shell has finished, so it needs a thread of its own while this
    // one sends the signal.
    std::jthread shell([command] { std::system(command.c_str()); });
    // Gives the program time to start, to have its number written and to get into the slow
    // transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const pid_t pid = std::stoi(fileBytes(out / "pid.txt"));
    const auto interrupted = std::chrono::steady_clock::now();
    kill(pid, SIGINT);
    // Once the shell is done, status.txt has been written. The time checked next therefore
    // includes the shell's last steps.
    shell.join();
    EXPECT_LT(std::chrono::steady_clock::now() - interrupted, std::chrono::seconds(1));
    // The newline comes from echo.
    EXPECT_EQ(fileBytes(out / "status.txt"), "2\n") << fileBytes(out / "stdout.txt");
    EXPECT_NE(fileBytes(out / "stdout.txt").find("(остановлено)"), std::string::npos) << fileBytes(out / "stdout.txt");
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3/N57E010.hgt.zip"));
}
#endif

}  // namespace

// tav-geodata on damaged and hostile input, one regression per fault found:
// overviews that differ from the raster, heights no land has, georeferencing
// that cannot be placed on the Earth, rasters across the antimeridian and over
// a pole, class tables that never end, are empty or start with a byte-order
// mark, ITU maps of absurd values or with a tail of gigabytes, whole options
// quoted back in messages, tiles that check passed but the calculation
// refuses, and temporary archives a killed run left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "base/tav_error.h"
#include "geodata/class_table.h"
#include "geodata/folder_check.h"
#include "geodata/geodata_run.h"
#include "geodata/raster_fixture.h"
#include "geodata/raster_import.h"
#include "geodata/single_file_zip.h"

namespace {

namespace fs = std::filesystem;

void expectHas(const std::string& text, const std::string& part, const std::string& what) {
    EXPECT_NE(text.find(part), std::string::npos) << what << ": " << text;
}

// Overviews of the raster filled with `overviewValue`, unlike its own pixels.
void addDifferingOverviews(const std::string& path, double overviewValue) {
    GDALDatasetH dataset = GDALOpen(path.c_str(), GA_Update);
    ASSERT_NE(dataset, nullptr);
    int factors[] = {2, 4, 8};
    ASSERT_EQ(GDALBuildOverviews(dataset, "NEAREST", 3, factors, 0, nullptr, nullptr, nullptr), CE_None);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    ASSERT_EQ(GDALGetOverviewCount(band), 3);
    for (int k = 0; k < 3; ++k) GDALFillRaster(GDALGetOverview(band, k), overviewValue, 0);
    GDALClose(dataset);
}

// Regression: GDAL's warper read a raster's overviews when it downsampled, so
// tiles came from the provider's coarse copies (up to 70 % of land-cover nodes
// and metres of terrain off on a real COG).
TEST(HostileInput, TilesComeFromTheFullResolutionNotFromOverviews) {
    const TScratchFolder out("overviews");
    // 0.75" pixels over 0.1 x 0.1 degree: tree cover (10) and 100 m, overviews water (80) and 500 m.
    TRasterLayout cover = geographicGrid(55.9, 37.1, 480, 480, 4);
    cover.type = GDT_Byte;
    writeGeoTiff(out / "cover.tif", cover, [](int, int) { return 10; });
    addDifferingOverviews(out / "cover.tif", 80);
    TRasterLayout dem = geographicGrid(55.9, 37.1, 480, 480, 4);
    writeGeoTiff(out / "dem.tif", dem, [](int, int) { return 100; });
    addDifferingOverviews(out / "dem.tif", 500);

    importLandCover({{out / "cover.tif"}, out / "GeoData", std::nullopt, false}, classTableByName("worldcover"), {});
    importTerrain({{out / "dem.tif"}, out / "GeoData", std::nullopt, false}, {});
    const std::vector<std::uint8_t> codes = rawCoverTile(out / "GeoData/LCV/N55E037.lcv.zip", "N55E037.lcv");
    const std::vector<std::int16_t> heights = rawTerrainTile(out / "GeoData/SRTM3/N55E037.hgt.zip", "N55E037.hgt");
    for (const auto& [row, col] : {std::pair{121, 121}, std::pair{150, 170}, std::pair{238, 238}}) {
        EXPECT_EQ(codes[sampleIndex(row, col)], 5) << "tree cover, not the overviews' water: " << row << ", " << col;
        EXPECT_EQ(heights[sampleIndex(row, col)], 100) << "not the overviews' 500 m: " << row << ", " << col;
    }
}

// Regression: a damaged float DEM with 1e30 pixels gave 32767 m walls.
TEST(HostileInput, HeightsNoLandHasBecomeVoids) {
    const TScratchFolder out("absurd_heights");
    TRasterLayout dem = geographicGrid(56, 37, 1201, 1201);
    dem.type = GDT_Float32;
    const double values[] = {1e30, 9500, -600, 8800, -430, 120};
    writeGeoTiff(out / "dem.tif", dem, [&](int col, int) { return values[col % 6]; });
    importTerrain({{out / "dem.tif"}, out / "GeoData", std::nullopt, false}, {});
    const std::vector<std::int16_t> heights = rawTerrainTile(out / "GeoData/SRTM3/N55E037.hgt.zip", "N55E037.hgt");
    const std::int16_t expected[] = {-32768, -32768, -32768, 8800, -430, 120};
    for (int col = 0; col < 6; ++col) EXPECT_EQ(heights[sampleIndex(300, col)], expected[col]) << values[col];
}

// A VRT over `source` with the georeferencing given, 1000 x 10 pixels.
void writeVrt(const std::string& path, const std::string& source, int epsg, const std::array<double, 6>& gt) {
    std::ostringstream text;
    text.precision(17);
    text << "<VRTDataset rasterXSize=\"1000\" rasterYSize=\"10\">\n  <SRS>EPSG:" << epsg << "</SRS>\n  <GeoTransform>";
    for (std::size_t k = 0; k < gt.size(); ++k) text << (k ? ", " : "") << gt[k];
    text << "</GeoTransform>\n  <VRTRasterBand dataType=\"Int16\" band=\"1\">\n    <SimpleSource><SourceFilename>" << source
         << "</SourceFilename><SourceBand>1</SourceBand></SimpleSource>\n  </VRTRasterBand>\n</VRTDataset>\n";
    std::ofstream(path) << text.str();
}

// Regression: a pixel of 1e300 degrees planned 25,012 tiles; a pixel of 0 was
// refused with a message about ±90/±180.
TEST(HostileInput, GeoreferencingThatCannotBeOnTheEarthIsRefused) {
    const TScratchFolder out("bad_georeference");
    writeGeoTiff(out / "source.tif", geographicGrid(56, 37, 1000, 10), [](int, int) { return 100; });
    const struct {
        const char* what;
        int epsg;
        std::array<double, 6> geoTransform;
        const char* message;
    } cases[] = {
        {"pixel of no size", 4326, {37, 0, 0, 56, 0, -kSampleDeg}, "размер пикселя"},
        {"pixel of 1e300 degrees", 4326, {37, 1e300, 0, 56, 0, -1e300}, "крупнее градуса"},
        {"pixel of 1e300 metres", 32637, {400000, 1e300, 0, 6200000, 0, -1e300}, "крупнее градуса"},
        {"origin far beyond the pole", 4326, {37, kSampleDeg, 0, 300, 0, -kSampleDeg}, "±90°"},
        {"wider than the Earth", 4326, {-400, 0.9, 0, 56, 0, -0.9}, "360°"},
    };
    for (const auto& c : cases) {
        writeVrt(out / "bad.vrt", out / "source.tif", c.epsg, c.geoTransform);
        const TRun r = run({"terrain", "--out", out / "GeoData", out / "bad.vrt"});
        EXPECT_EQ(r.status, 2) << c.what;
        expectHas(r.err, c.message, c.what);
        expectHas(r.err, "bad.vrt", c.what);
    }
    EXPECT_FALSE(fs::exists(out.path() / "GeoData/SRTM3")) << "nothing planned, nothing written";
}

// Regression: a raster from 179.5 E to 180.5 E lost its eastern half.
TEST(HostileInput, RasterAcrossTheAntimeridianGivesBothTiles) {
    const TScratchFolder out("antimeridian");
    writeGeoTiff(out / "dem.tif", geographicGrid(0.6, 179.5, 1201, 121), [](int col, int) { return col; });
    const TImportSummary summary = importTerrain({{out / "dem.tif"}, out / "GeoData", std::nullopt, false}, {});
    EXPECT_EQ(summary.written, 2);
    const std::vector<std::int16_t> west = rawTerrainTile(out / "GeoData/SRTM3/N00E179.hgt.zip", "N00E179.hgt");
    const std::vector<std::int16_t> east = rawTerrainTile(out / "GeoData/SRTM3/N00W180.hgt.zip", "N00W180.hgt");
    EXPECT_EQ(west[sampleIndex(600, 600)], 0);
    EXPECT_EQ(west[sampleIndex(600, 1200)], 600) << "180 E, the shared edge";
    EXPECT_EQ(east[sampleIndex(600, 0)], 600) << "180 W, the same edge";
    EXPECT_EQ(east[sampleIndex(600, 500)], 1100);
    EXPECT_EQ(east[sampleIndex(600, 700)], -32768) << "beyond the raster";
}

// Regression: a polar-stereographic raster over the North Pole built no tile
// north of its edges (about 85 N).
TEST(HostileInput, RasterOverThePoleGivesTheTilesUpToIt) {
    const TScratchFolder out("pole");
    TRasterLayout layout;
    layout.epsg = 3413;  // NSIDC sea-ice polar stereographic north
    layout.geoTransform = {-600000, 10000, 0, 600000, 0, -10000};
    layout.width = layout.height = 120;
    writeGeoTiff(out / "arctic.tif", layout, [](int, int) { return 100; });
    const TImportSummary summary =
        importTerrain({{out / "arctic.tif"}, out / "GeoData", TGeoBounds{90, 89, 1, 0}, false}, {});
    EXPECT_EQ(summary.written, 1);
    const std::vector<std::int16_t> heights = rawTerrainTile(out / "GeoData/SRTM3/N89E000.hgt.zip", "N89E000.hgt");
    EXPECT_EQ(heights[sampleIndex(600, 600)], 100);
}

// Regression: Ctrl-C during an import left "*.part.*" files no later run removed.
TEST(HostileInput, TemporaryArchivesOfAKilledRunAreRemoved) {
    const TScratchFolder out("part_files");
    writeGeoTiff(out / "dem.tif", geographicGrid(56, 37, 121, 121), [](int, int) { return 100; });
    fs::create_directories(out.path() / "GeoData/SRTM3");
    for (const char* name : {"N10E010.hgt.zip.part", "N10E010.hgt.zip.part.Xa81Zq"})
        std::ofstream(out / ("GeoData/SRTM3/" + std::string(name))) << "half";
    std::ofstream(out / "GeoData/SRTM3/notes.txt") << "kept";
    importTerrain({{out / "dem.tif"}, out / "GeoData", std::nullopt, false}, {});
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out.path() / "GeoData/SRTM3"))
        left.push_back(entry.path().filename().string());
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{"N55E037.hgt.zip", "notes.txt"}));
}

// Regression: --classes /dev/zero grew without end; an empty or header-only
// table made every class 15; a byte-order mark was refused with an invisible
// character in the message.
TEST(HostileInput, ClassTablesAreBoundedNotEmptyAndMayStartWithAByteOrderMark) {
    const TScratchFolder folder("tables");
    std::ofstream(folder / "bom.csv") << "\xEF\xBB\xBFsource,target\n10,4\n";
    EXPECT_EQ(classTableByName(folder / "bom.csv").code(10), 4);
    std::ofstream(folder / "bom_no_header.csv") << "\xEF\xBB\xBF" "10,4\n";
    EXPECT_EQ(classTableByName(folder / "bom_no_header.csv").code(10), 4);

    std::ofstream(folder / "empty.csv") << "";
    std::ofstream(folder / "header.csv") << "# nothing yet\nsource,target\n";
    std::ofstream(folder / "cp1251.csv") << "10,4\n\xCB\xE5\xF1,5\n";
    const std::pair<std::string, std::string> refused[] = {
        {"/dev/zero", "4 МиБ"},
        {folder / "empty.csv", "ни одного класса"},
        {folder / "header.csv", "ни одного класса"},
        {folder / "cp1251.csv", "«\\xCB\\xE5\\xF1,5»"},
    };
    for (const auto& [path, message] : refused) {
        try {
            classTableByName(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const TavError& error) {
            expectHas(error.what(), path, path);
            expectHas(error.what(), message, path);
        }
    }
}

// Regression: a 100 kB --bounds or option came back whole in the message.
TEST(HostileInput, LongOptionsAreQuotedAsShortExcerpts) {
    const TScratchFolder folder("long_options");
    const std::string huge(100'000, '7');
    const std::vector<std::string> commands[] = {
        {"check", folder.path().string(), "--bounds", huge},
        {"terrain", "--out", folder / "out", "--bounds", huge + ",1,2,3", "x.tif"},
        {"terrain", "--" + huge, "x.tif"},
        {"itu", "--out", folder / "out", "a", huge},
        {huge},
    };
    for (const std::vector<std::string>& args : commands) {
        const TRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_LT(r.err.size(), 1000u) << args.front() << ": " << r.err.substr(0, 200);
        expectHas(r.err, "7777…» (1000", args.front());
    }
}

// Regression: an 80 MiB terrain entry and a land-cover "archive" that is no
// zip passed check ("для расчёта всё есть") while tav-calc refused both.
TEST(HostileInput, CheckRefusesTheTilesTheCalculationRefuses) {
    const TScratchFolder folder("check_readers");
    const std::string geoData = folder / "GeoData";
    ASSERT_EQ(run({"itu", "--out", geoData}).status, 0);
    fs::create_directories(folder.path() / "GeoData/SRTM3");
    fs::create_directories(folder.path() / "GeoData/LCV");
    const std::vector<std::uint8_t> huge(80u << 20, 0);
    writeSingleFileZip(folder / "GeoData/SRTM3/N55E037.hgt.zip", "N55E037.hgt", huge);
    std::ofstream(folder / "GeoData/LCV/N55E037.lcv.zip") << "not a zip archive";
    const TRun r = run({"check", geoData});
    EXPECT_EQ(r.status, 1) << r.out;
    expectHas(r.out, "больше 67108864 байт", "the terrain entry beyond the archive limit");
    expectHas(r.out, "N55E037.lcv.zip", "the land-cover archive named");
    expectHas(r.out, "чего-то не хватает", "incomplete");
}

// Regression: check --bounds reaching 90 N or 180 E asked for N90 and E180
// tiles, which cannot exist.
TEST(HostileInput, CheckAtTheEdgesOfTheMapAsksOnlyForTilesThatExist) {
    const TScratchFolder folder("check_edges");
    fs::create_directories(folder.path());
    const TFolderReport report = checkGeoDataFolder(folder.path().string(), TGeoBounds{90, 89.5, 180, 179.5});
    ASSERT_EQ(report.tiles.size(), 1u);
    EXPECT_EQ(report.tiles[0].name, "N89E179");
}

// Regression: a map of 1e308 passed itu and check, and tav-calc then wrote
// null margins with exit status 0; a map with a tail of gigabytes was read to
// its end (over a minute for 20 GiB).
TEST(HostileInput, ItuMapsOfAbsurdValuesOrHugeTailsAreRefused) {
    const TScratchFolder folder("itu_hostile");
    const fs::path maps = folder.path() / "maps";
    fs::copy(std::string(TAV_SOURCE_DIR) + "data/ITU", maps);
    std::string text;
    {
        std::ifstream in(maps / "h0.txt");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t end = text.find_first_of(" \t\r\n", first);
    std::ofstream(maps / "h0.txt", std::ios::binary) << text.substr(0, first) << "1e308" << text.substr(end);
    const TRun absurd = run({"itu", "--out", folder / "GeoData", maps.string()});
    EXPECT_EQ(absurd.status, 2);
    expectHas(absurd.err, "h0.txt", "the map named");
    expectHas(absurd.err, "1e+308", "the value");
    expectHas(absurd.err, "широта 90°, долгота 0°", "the position");
    EXPECT_FALSE(fs::exists(folder.path() / "GeoData/ITU"));

    fs::copy_file(std::string(TAV_SOURCE_DIR) + "data/ITU/h0.txt", maps / "h0.txt", fs::copy_options::overwrite_existing);
    ASSERT_EQ(run({"itu", "--out", folder / "GeoData", maps.string()}).status, 0);
    fs::resize_file(folder.path() / "GeoData/ITU/h0.txt", 20ull << 30);  // sparse: no disk, no time
    const TFolderReport report = checkGeoDataFolder(folder / "GeoData", std::nullopt);
    ASSERT_EQ(report.ituProblems.size(), 1u);
    expectHas(report.ituProblems[0], "64 МиБ", "the tail refused by its size");
}

}  // namespace

/*
 * Checks the two configuration files by writing them, reading them back and comparing the result.
 * The GeoData folder path is normalised to end in a slash both when chosen and when read, since
 * the cache folder is formed from it. For either file a missing one reads as nullopt, while
 * malformed content in tav.cfg throws TavError.
 */
#include "io/config_files.h"

#include "base/tav_error.h"
#include "io/id_record.h"
#include "io_test_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(GeoDataConfig, ChosenFolderIsWrittenAsOneLineWithATrailingSlash)
{
    TTestFolder folder("geodata_cfg");
    const auto file = folder / "geoData.cfg";
    const std::string geoDataPath = geoDataPathOfFolder("/data/GeoData");
    EXPECT_EQ(geoDataPath, "/data/GeoData/");
    EXPECT_EQ(geoDataPathOfFolder("/data/GeoData/"), "/data/GeoData/");
    EXPECT_EQ(tileCacheFolder(geoDataPath), "/data/GeoData/Cache/");
    EXPECT_EQ(tileCacheFolder(""), "Cache/");

    writeGeoDataConfig(geoDataPath, file);
    EXPECT_EQ(readWholeFile(file), "/data/GeoData/\n");
    EXPECT_EQ(readGeoDataConfig(file), "/data/GeoData/");
}

TEST(GeoDataConfig, ReadsTheFirstLineWhole)
{
    TTestFolder folder("geodata_read");
    const auto file = folder / "geoData.cfg";
    struct TCase {
        const char* content;
        const char* path;
    };
    // The first line keeps its inner spaces, loses its carriage return and gains a slash if it has
    // none. An empty file or an empty first line gives an empty path rather than nullopt, and
    // later lines are not tried instead.
    for (const TCase& c : {TCase{"/my data/Geo Data/\r\nsecond line\n", "/my data/Geo Data/"},
                           TCase{"/data/GeoData", "/data/GeoData/"}, TCase{"", ""},
                           TCase{"\n/data/\n", ""}}) {
        writeWholeFile(file, c.content);
        EXPECT_EQ(readGeoDataConfig(file), c.path) << c.content;
    }
    EXPECT_EQ(readGeoDataConfig(folder / "missing.cfg"), std::nullopt);
}

TEST(TavConfig, RoundTripInTheWorkingFolderByDefault)
{
    TInputData d;
    d.mapProvider = "Google Satellite";
    d.mapZoom = 13;
    d.latitude = {0, 54.8572, 54.879859};
    d.stationName = {"", "ММВ1", "ММВ2"};
    writeTavConfig(d);
    ASSERT_TRUE(std::filesystem::exists(kTavConfigFile));
    const std::optional<TInputData> read = readTavConfig(TInputData{});
    // Removed before ASSERT_TRUE(read), which leaves the test on failure and would otherwise
    // strand the file in the working folder.
    std::filesystem::remove(kTavConfigFile);
    ASSERT_TRUE(read);
    std::ostringstream expected, actual;
    writeIDRecord(expected, d);
    writeIDRecord(actual, *read);
    EXPECT_EQ(actual.str(), expected.str());
}

TEST(TavConfig, MissingIsNulloptAndMalformedThrowsNamingTheLine)
{
    TTestFolder folder("tav_cfg");
    EXPECT_EQ(readTavConfig(TInputData{}, folder / "tav.cfg"), std::nullopt);
    writeWholeFile(folder / "tav.cfg", "OpenStreetMap Standard\n10\n55.0\n37.0\nx\n");
    try {
        readTavConfig(TInputData{}, folder / "tav.cfg");
        FAIL() << "no error";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("tav.cfg», строка 5"), std::string::npos) << e.what();
    }
}

} // namespace

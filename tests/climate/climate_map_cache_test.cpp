// TClimateMapCache: maps kept while their files stay as they were, read again
// when one changes or goes, and errors that are not kept.

#include "climate/climate_map_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "climate/itu_map_files.h"
#include "base/tav_error.h"
#include "map_fixture.h"

namespace {

constexpr const char* kH0 = "ITU/h0.txt";

class ClimateMapCacheTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        for (const TItuMapFile& file : kItuMapFiles) writeMap(file.name, file.deltaDeg, [](int, int) { return 1.0; });
    }

    // h0 of a link, as the kept maps give it.
    double h0Of(TClimateMapCache& cache) {
        TInputData input;
        input.latitude = {0, 57.6, 57.7};
        input.longitude = {0, 11.7, 11.9};
        input.availabilityPercent = 99.9;
        return geoClim(input, cache.maps(geoDataPath())).h0;
    }

    // Rewrites h0 with the same number of characters and sets its write time.
    void rewriteH0(double value, std::filesystem::file_time_type written) {
        writeMap(kH0, 1.5, [value](int, int) { return value; });
        std::filesystem::last_write_time(pathOf(kH0), written);
    }
};

TEST_F(ClimateMapCacheTest, MapsAreKeptWhileSizeAndWriteTimeStay) {
    TClimateMapCache cache;
    const auto written = std::filesystem::last_write_time(pathOf(kH0));
    EXPECT_EQ(h0Of(cache), 1);
    rewriteH0(2, written);
    EXPECT_EQ(h0Of(cache), 1) << "the maps were read again";
    EXPECT_EQ(h0Of(cache), 1);
}

TEST_F(ClimateMapCacheTest, AChangedMapIsReadAgain) {
    TClimateMapCache cache;
    const auto written = std::filesystem::last_write_time(pathOf(kH0));
    EXPECT_EQ(h0Of(cache), 1);
    rewriteH0(2, written + std::chrono::seconds(1));
    EXPECT_EQ(h0Of(cache), 2);
}

TEST_F(ClimateMapCacheTest, AMissingMapIsNamedOnEveryCallUntilItIsBack) {
    TClimateMapCache cache;
    EXPECT_EQ(h0Of(cache), 1);
    const std::string aside = pathOf("h0.aside");
    std::filesystem::rename(pathOf(kH0), aside);
    for (int call = 0; call < 2; ++call) {
        try {
            h0Of(cache);
            ADD_FAILURE() << "no error at call " << call;
        } catch (const TavError& e) {
            EXPECT_NE(std::string(e.what()).find("h0.txt"), std::string::npos) << e.what();
        }
    }
    std::filesystem::rename(aside, pathOf(kH0));
    EXPECT_EQ(h0Of(cache), 1);
}

}  // namespace

// geoClim: which map fills which field, the time percentage, the midpoint, the
// effective Earth radii, and what a failing map leaves behind.

#include "climate/geo_clim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/tav_error.h"
#include "map_fixture.h"

namespace {

constexpr double kRadiusScale = 1000247;  // 6371 km * 157

struct TMapValues {
    double pr6 = 11, mt = 22, betaRain = 0.33, h0 = 4.4, rhoSur = 5.5;
    double dnMedian = 40, dnSupSlope = 7, dnSubSlope = 6, dN65m = -88;
};

const char* const kMapNames[] = {
    "ITU/ESARAIN_PR6_v5.txt", "ITU/ESARAIN_MT_v5.txt", "ITU/ESARAIN_BETA_v5.txt",
    "ITU/h0.txt",             "ITU/surfwv_50_fixed.txt", "ITU/DN_Median.txt",
    "ITU/DN_SupSlope.txt",    "ITU/DN_SubSlope.txt",   "ITU/dndz_01.txt",
};

TInputData linkAt(double lat1, double lon1, double lat2, double lon2, double availability) {
    TInputData input;
    input.latitude = {0, lat1, lat2};
    input.longitude = {0, lon1, lon2};
    input.availabilityPercent = availability;
    return input;
}

class GeoClimTest : public MapFolderTest {
protected:
    // Nine maps, each holding one value everywhere, on the grids of the real maps.
    void writeConstantMaps(const TMapValues& v) {
        const double values[] = {v.pr6,      v.mt,         v.betaRain,   v.h0,   v.rhoSur,
                                 v.dnMedian, v.dnSupSlope, v.dnSubSlope, v.dN65m};
        for (int k = 0; k < 9; ++k) {
            const double delta = k < 3 ? 1.125 : 1.5;
            writeMap(kMapNames[k], delta, [value = values[k]](int, int) { return value; });
        }
    }
};

TEST_F(GeoClimTest, EachMapFillsItsField) {
    writeConstantMaps({});
    const TClimateData c = geoClim(linkAt(55, 37, 56, 38, 50), geoDataPath());
    EXPECT_DOUBLE_EQ(c.pr6, 11);
    EXPECT_DOUBLE_EQ(c.mt, 22);
    EXPECT_DOUBLE_EQ(c.betaRain, 0.33);
    EXPECT_DOUBLE_EQ(c.h0, 4.4);
    EXPECT_DOUBLE_EQ(c.rhoSur, 5.5);
    EXPECT_DOUBLE_EQ(c.dN65m, -88);
    // dnMedian 40 at availability 50: both radii are 6371 * 157 / 117 km.
    EXPECT_DOUBLE_EQ(c.ae, kRadiusScale / 117);
    EXPECT_DOUBLE_EQ(c.cp, 117 / kRadiusScale);
    EXPECT_NEAR(c.ap, 8549.1, 0.05);
}

struct TPercentCase {
    const char* what;
    double availability;
    double availAdj, p;
    double ap;  // from the slope of the refractivity distribution on that side
};

TEST_F(GeoClimTest, TimePercentageAndEffectiveRadiusFollowTheAvailability) {
    writeConstantMaps({});
    const TPercentCase cases[] = {
        {"99.99 %", 99.99, 99.99 - 9.998e-6, 0.01 + 9.998e-6, kRadiusScale / (157 - 40 - 6 * std::log10((0.01 + 9.998e-6) / 50))},
        {"50 % stays exactly 50", 50, 50, 50, kRadiusScale / 117},
        {"above 50 % uses the lower slope", 95, 95 - 9e-6, 5 + 9e-6, kRadiusScale / 123},
        {"below 50 % uses the upper slope", 5, 5 + 9e-6, 95 - 9e-6, kRadiusScale / 110},
    };
    for (const auto& c : cases) {
        const TClimateData climate = geoClim(linkAt(55, 37, 56, 38, c.availability), geoDataPath());
        EXPECT_NEAR(climate.availAdj, c.availAdj, 1e-12) << c.what;
        EXPECT_NEAR(climate.p, c.p, 1e-12) << c.what;
        EXPECT_NEAR(climate.ap, c.ap, 1e-3) << c.what;
        EXPECT_DOUBLE_EQ(climate.ae, kRadiusScale / 117) << c.what;
    }
    const TClimateData exact = geoClim(linkAt(55, 37, 56, 38, 50), geoDataPath());
    EXPECT_EQ(exact.availAdj, 50);
    EXPECT_EQ(exact.p, 50);
}

TEST_F(GeoClimTest, MapsAreReadAtTheMeanOfTheStationCoordinates) {
    writeConstantMaps({});
    // The rain-probability map grows by 1 per row southwards, h0 by 1 per column
    // eastwards, so their values tell where they were read.
    writeMap("ITU/ESARAIN_PR6_v5.txt", 1.125, [](int i, int) { return i * 0.5; });
    writeMap("ITU/h0.txt", 1.5, [](int, int j) { return j * 0.04; });

    // Across the date line the plain mean is 0 E, not 180 E.
    const TClimateData c = geoClim(linkAt(10, 179, 20, -179, 50), geoDataPath());
    EXPECT_DOUBLE_EQ(c.midLat, 15);
    EXPECT_DOUBLE_EQ(c.midLon, 0);
    EXPECT_NEAR(c.pr6, (90 - 15) / 1.125 * 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(c.h0, 0);

    const TClimateData west = geoClim(linkAt(0, -10, 0, -20, 50), geoDataPath());
    EXPECT_NEAR(west.h0, (360 - 15) / 1.5 * 0.04, 1e-12);
}

TEST_F(GeoClimTest, RadiusForThePercentageIsBounded) {
    TMapValues values;
    values.dnMedian = 150;
    values.dnSupSlope = 50;  // at 1 % of time the ray bends upwards: negative curvature
    writeConstantMaps(values);
    const TClimateData c = geoClim(linkAt(55, 37, 56, 38, 1), geoDataPath());
    EXPECT_LT(c.cp, 0);
    EXPECT_EQ(c.ap, 1e6);
    EXPECT_DOUBLE_EQ(c.ae, kRadiusScale / 7);
}

// Regression: a map of 1e308 (or a median gradient of 200 N/km, which gives a
// negative Earth radius) was read as it was, and tav-calc wrote null margins.
// Every map refuses values its quantity cannot take, naming the map, the value
// and its grid node; both ways of reading the maps do.
TEST_F(GeoClimTest, ValuesOutsideWhatAMapCanHoldAreRefusedWithTheMapAndTheNode) {
    const struct {
        std::size_t map;
        double value;
        const char* shown;
    } cases[] = {
        {0, 100.5, "100.5"},  {1, -1, "-1"},      {2, 1e308, "1e+308"}, {3, 11, "11"},   {4, 1e30, "1e+30"},
        {5, 200, "200"},      {6, -0.1, "-0.1"}, {7, 1e6, "1e+06"},     {8, 600, "600"},
    };
    const TMapValues sound;
    const double normal[] = {sound.pr6,      sound.mt,         sound.betaRain,   sound.h0,   sound.rhoSur,
                             sound.dnMedian, sound.dnSupSlope, sound.dnSubSlope, sound.dN65m};
    writeConstantMaps(sound);
    for (const auto& c : cases) {
        const double delta = c.map < 3 ? 1.125 : 1.5;
        // The node at 45 S, 90 E holds the value.
        const int badRow = static_cast<int>((90 + 45) / delta), badCol = static_cast<int>(90 / delta);
        writeMap(kMapNames[c.map], delta, [&](int i, int j) { return i == badRow && j == badCol ? c.value : normal[c.map]; });
        for (const bool once : {false, true}) {
            try {
                if (once)
                    readClimateMaps(geoDataPath());
                else
                    geoClim(linkAt(55, 37, 56, 38, 99), geoDataPath());
                ADD_FAILURE() << kMapNames[c.map] << " accepted " << c.shown;
            } catch (const TavError& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find(kMapNames[c.map]), std::string::npos) << message;
                EXPECT_NE(message.find(std::string("значение ") + c.shown), std::string::npos) << message;
                EXPECT_NE(message.find("широта -45°, долгота 90°"), std::string::npos) << message;
            }
        }
        writeMap(kMapNames[c.map], delta, [&](int, int) { return normal[c.map]; });
    }
}

// Regression: the record was once filled map by map, and an assignment from
// geoClim then wrote straight into the caller's record, so a failing map left
// old and new values mixed.
TEST_F(GeoClimTest, AFailingMapIsNamedAndTheCallersRecordIsKeptWhole) {
    writeConstantMaps({});
    const TClimateData before = geoClim(linkAt(55, 37, 56, 38, 99.9), geoDataPath());
    for (const char* name : kMapNames) {
        std::filesystem::rename(pathOf(name), pathOf("away.txt"));
        TClimateData climate = before;
        try {
            climate = geoClim(linkAt(10, 10, 20, 20, 50), geoDataPath());
            ADD_FAILURE() << name << ": no error";
        } catch (const TavError& e) {
            EXPECT_NE(std::string(e.what()).find("«" + geoDataPath() + name + "»"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(std::memcmp(&climate, &before, sizeof climate), 0) << name;
        std::filesystem::rename(pathOf("away.txt"), pathOf(name));
    }
}

// Maps read once must give every link the record a fresh read gives, to the bit:
// a table of links is computed from them and compared with single runs.
TEST(GeoClimRealMaps, MapsReadOnceGiveTheRecordOfAFreshRead) {
    const std::string geoData = TAV_SHARED_GEODATA;
    if (!std::filesystem::exists(geoData + "ITU")) GTEST_SKIP() << "ITU maps not found in " << geoData;
    const TClimateMaps maps = readClimateMaps(geoData);
    const TInputData links[] = {
        linkAt(57.60, 11.70, 57.72, 11.98, 99.5), linkAt(54.927142, 36.614685, 55.1002, 35.930487, 99.99),
        linkAt(-89.9, -179.9, -89.95, 179.9, 30), linkAt(90, 0, 89.9, 359.9, 99.999),
    };
    for (const TInputData& link : links) {
        const TClimateData fresh = geoClim(link, geoData), kept = geoClim(link, maps);
        EXPECT_EQ(std::memcmp(&fresh, &kept, sizeof fresh), 0) << link.latitude[1] << " " << link.longitude[1];
    }
    EXPECT_THROW(geoClim(linkAt(91, 0, 92, 0, 99), maps), TavError);
}

TEST(GeoClimRealMaps, MissingMapIsNamedWhenTheMapsAreReadOnce) {
    try {
        readClimateMaps("/nonexistent/");
        ADD_FAILURE() << "no error";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("«/nonexistent/ITU/ESARAIN_PR6_v5.txt»"), std::string::npos) << e.what();
    }
}

TEST(GeoClimRealMaps, MidpointOfThePresetStationsHasPlausibleClimate) {
    const std::string geoData = TAV_SHARED_GEODATA;
    if (!std::filesystem::exists(geoData + "ITU")) GTEST_SKIP() << "ITU maps not found in " << geoData;
    const TClimateData c = geoClim(linkAt(54.927142, 36.614685, 55.1002, 35.930487, 99.5), geoData);
    // Central Russia: a temperate continental climate.
    EXPECT_NEAR(c.p, 0.5, 1e-4);
    EXPECT_GT(c.pr6, 0);
    EXPECT_LT(c.pr6, 100);
    EXPECT_GT(c.mt, 300);
    EXPECT_LT(c.mt, 1200);
    EXPECT_GT(c.betaRain, 0);
    EXPECT_LT(c.betaRain, 1);
    EXPECT_GT(c.h0, 1);
    EXPECT_LT(c.h0, 4);
    EXPECT_GT(c.rhoSur, 3);
    EXPECT_LT(c.rhoSur, 15);
    EXPECT_LT(c.dN65m, 0);
    EXPECT_GT(c.ae, 7000);
    EXPECT_LT(c.ae, 10000);
    EXPECT_NEAR(c.cp * c.ap, 1, 1e-12);
}

}  // namespace

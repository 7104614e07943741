/*
 * Writes a path profile as CSV and checks it in two ways: parsed by GDAL against the profile of a
 * real link, and as raw text against a two-point profile made by hand. The first test needs the
 * shared GeoData folder and recomputes the chart geometry with pathGeometry to have something to
 * compare with. The second changes the numeric locale of the whole process and puts it back before
 * it checks anything.
 */
#include "export/path_profile_csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include <ogrsf_frmts.h>

#include "core/path_geometry.h"
#include "base/tav_error.h"
#include "export_fixture.h"

namespace {

class PathProfileCsv : public testing::Test {
protected:
    TTestFolder folder_{"path_profile_csv"};
};

// Read back with GDAL's CSV driver: one row per profile point, every column
// equal to the profile and the chart geometry it came from.
TEST_F(PathProfileCsv, OneRowPerProfilePointEqualToTheProfile)
{
    // This stands before computedRealLink, which loads the link from the shared folder.
    SKIP_WITHOUT_GEODATA();
    const TLinkSession& session = computedRealLink();
    const TPathProfile& p = session.pathProfile();
    const TPathGeometry g = pathGeometry(p, session.inputData());
    const auto file = folder_ / "profile.csv";
    writePathProfileCsv(file, p, session.inputData());

    const TOpenedDataset dataset = openWithGdal(file.string(), GDAL_OF_VECTOR);
    ASSERT_TRUE(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    // A path of n intervals has n + 1 points, both ends included.
    ASSERT_EQ(layer->GetFeatureCount(), static_cast<GIntBig>(p.intervals) + 1);
    std::size_t i = 0;
    for (const auto& row : *layer) {
        SCOPED_TRACE("point " + std::to_string(i));
        // 15 significant digits: within a few units of the 16th digit.
        const auto expectColumn = [&row](const char* name, double expected) {
            // The tolerance is relative: 57.7 may be off by about 5.8e-13, while an expected 0
            // must come back as exactly 0.
            EXPECT_NEAR(std::stod(row->GetFieldAsString(name)), expected, std::fabs(expected) * 1e-14) << name;
        };
        expectColumn("distance_km", g.distKm[i]);
        expectColumn("latitude_deg", p.lat[i]);
        expectColumn("longitude_deg", p.lon[i]);
        expectColumn("terrain_m", p.terrain[i]);
        expectColumn("vegetation_m", p.vegetation[i]);
        expectColumn("buildings_m", p.buildings[i]);
        expectColumn("total_m", p.total[i]);
        expectColumn("line_of_sight_m", g.losM[i]);
        // The lower edge of the zone is the line of sight minus the Fresnel radius, taken
        // separately for each direction.
        expectColumn("fresnel_lower_1to2_m", g.losM[i] - g.fresnel1M[i]);
        expectColumn("fresnel_lower_2to1_m", g.losM[i] - g.fresnel2M[i]);
        EXPECT_EQ(row->GetFieldAsInteger("land_cover"), p.cover[i]);
        EXPECT_STREQ(row->GetFieldAsString("surface"), p.zone[i] == 1 ? "sea" : "land");
        ++i;
    }
    // Catches profile arrays that are longer or shorter than the rows written.
    EXPECT_EQ(i, p.lat.size());
}

// A process whose locale writes a decimal comma (where one is installed) still
// gets points.
TEST_F(PathProfileCsv, DecimalPointWhateverTheLocale)
{
    // One interval, hence two values in each array.
    TPathProfile p;
    p.lengthKm = 0.15;
    p.intervals = 1;
    // Written with 15 significant digits this becomes 57.7, which is what the second row is
    // searched for.
    p.lat = {57.5, 57.699999999999996};  // the last binary digit astray from 57.7
    p.lon = {11.5, 11.5007};
    p.terrain = p.total = {12.25, 3.5};
    p.vegetation = p.buildings = {0, 0};
    p.cover = {0, 4};
    p.zone = {1, 4};
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // German is tried if Russian is not installed. With neither, the locale stays as it was and
    // the test still checks the row format.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    writePathProfileCsv(folder_ / "p.csv", p, seaToCityLink());
    // Restored before the checks, so that a failure here cannot leave other tests with a decimal
    // comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    const std::string text = readWholeFile(folder_ / "p.csv");
    // The leading newline ties the match to the start of a row. With a decimal comma, 57.5 would
    // read 57,5 and the search would fail.
    EXPECT_NE(text.find("\n0,57.5,11.5,12.25,0,0,12.25,0,24.25,"), std::string::npos) << text;
    EXPECT_NE(text.find("\n0.15,57.7,11.5007,"), std::string::npos) << text;
    EXPECT_NE(text.find(",0,sea\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",4,land\n"), std::string::npos) << text;
}

TEST_F(PathProfileCsv, ProfileNotCalculatedIsRefusedNamingTheFile)
{
    try {
        // An empty profile has no points to write; the error must name the file, and no file may
        // be created.
        writePathProfileCsv(folder_ / "p.csv", TPathProfile{}, seaToCityLink());
        FAIL() << "no error";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("p.csv"), std::string::npos) << e.what();
    }
    EXPECT_EQ(folder_.entryCount(), 0U);
}

}  // namespace

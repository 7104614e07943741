// tav-calc interference --export on the real tile: every link's line carries
// its receivers' interference cells with 12 and 21 appended, equal to the
// result table's; with --pairs a GeoJSON line per pair listed, the same pairs
// as the pairs list; KMZ written beside; a wrong extension and --resume are
// refused before anything is computed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_runner.h"
#include "core/real_geodata.h"

namespace {

// Three links in one channel pair close enough to disturb each other.
const std::string kTable =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,sensitivityDbm2,"
    "season,polarisation,availabilityPercent,spectrumWidthMHz,antennaPattern1,antennaPattern2\n"
    "A,57.60,11.70,18,20,30,35,-75,B,57.65,11.80,19,20,30,35,-75,0,H,99.99,28,F.699,F.699\n"
    "C,57.62,11.72,18,20,30,35,-75,D,57.66,11.83,19,20,30,35,-75,0,H,99.99,28,F.699,F.699\n"
    "E,57.50,11.60,18.028,20,30,35,-75,F,57.55,11.70,19.028,20,30,35,-75,0,V,99.99,28,F.699,F.699\n";

// Splits at every comma and knows no quoting, so it suits only rows without quoted commas. It
// starts with one empty field and keeps empty ones: "a,,b" gives "a", "" and "b".
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Counts without overlap, as each search resumes after the last match: "aa" occurs twice in
// "aaaa". The part must not be empty, or the search would never advance.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class InterferenceExport : public ::testing::Test {
protected:
    // The folder is made before the table is written into it; a skip leaves both undone, and
    // TearDown copes with the absent folder.
    void SetUp() override {
        if (!geoDataPresent()) GTEST_SKIP() << "the shared GeoData folder with tile N57E011 is absent";
        std::filesystem::create_directories(folder_);
        std::ofstream(path("links.csv"), std::ios::binary) << kTable;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Every run gets the same --out, which lets the refusal test check that no result table
    // appeared.
    TCalcRun interference(std::vector<std::string> extra) const {
        std::vector<std::string> args{"interference", path("links.csv"), "--geodata", kGeoData, "--out", path("out.csv")};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTavCalc(args, folder_.string());
    }

    // The process id separates test processes running at once.
    std::filesystem::path folder_ = std::filesystem::absolute("interference_export_" + std::to_string(getpid()));
};

// One run gets --export twice and must write both formats. The expected count of 3 is one per
// link, since each link's line holds the cells of both directions under names ending in 12 and 21.
TEST_F(InterferenceExport, linesCarryTheReceiversAndPairsBecomeLines) {
    const TCalcRun run = interference({"--pairs", path("pairs.csv"), "--export", path("net.geojson"), "--export",
                                       path("net.kmz")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string geoJson = readWholeText(path("net.geojson"));
    EXPECT_EQ(occurrences(geoJson, "\"marginAfterInterferenceDb12\""), 3);
    EXPECT_EQ(occurrences(geoJson, "\"interferenceStatus21\": \"ok\""), 3);
    // Each receiver's margin after interference is the result table's.
    const std::string out = readWholeText(path("out.csv"));
    // Skips the header, then takes the text up to the next newline: the first link's first row.
    // Its field at index 9 is compared as text, so the GeoJSON must print the number exactly as
    // the table does.
    std::size_t line = out.find('\n') + 1;
    const std::vector<std::string> first = fieldsOf(out.substr(line, out.find('\n', line) - line));
    EXPECT_NE(geoJson.find("\"marginAfterInterferenceDb12\": " + first.at(9)), std::string::npos) << first.at(9);
    const std::string pairs = readWholeText(path("pairs.csv"));
    // Each row ends with a newline, so the count less the header is the number of pairs.
    const int pairLines = occurrences(pairs, "\n") - 1;
    // Without this, an empty pair list and an export without pair lines would agree at 0 and prove
    // nothing.
    EXPECT_GT(pairLines, 0);
    EXPECT_EQ(occurrences(geoJson, "\"interfererRow\""), pairLines);
    // file_size throws when the file is absent, so a missing KMZ fails the test as well as an
    // empty one.
    EXPECT_TRUE(std::filesystem::file_size(path("net.kmz")) > 0);
}

// The first case has an extension that is refused, the second a good one that cannot go with
// --resume. Both must end with status 2 and name the option in the error text.
TEST_F(InterferenceExport, aWrongExtensionAndResumeAreRefused) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--export", path("net.shp")},
          std::vector<std::string>{"--export", path("net.geojson"), "--resume"}}) {
        const TCalcRun run = interference(extra);
        EXPECT_EQ(run.exitStatus, 2) << run.out;
        EXPECT_NE(run.err.find("«--export»"), std::string::npos) << run.err;
        // The output path was passed to the run, so its absence shows that the refusal came before
        // any result was written there.
        EXPECT_FALSE(std::filesystem::exists(path("out.csv")));
    }
}

}  // namespace

// tav-calc interference, end to end on the real tile: a pair's loss equals
// tav-calc model --complete on the pair's profile, two shards merged equal one
// run byte for byte, --resume completes a run cut between a link's two rows,
// and bad options or a table without spectrum widths are refused.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_runner.h"
#include "core/real_geodata.h"
#include "io/json_text.h"
#include "network/csv_text.h"
#include "terrain/path_profile.h"

namespace {

// Drives the tav-calc program on small link tables in a private folder and judges it by its exit
// status and the files it leaves. The fixture keeps the folder and the path of the current table;
// interference() reads that path at call time, so a test can swap the table first. One run's
// output feeds the next step: shards go to merge, a finished file is cut short for --resume, and a
// listed pair's losses become the gains of a model run. The table rows must keep the column order
// of this header.
const std::string kHeader =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,sensitivityDbm2,"
    "season,polarisation,availabilityPercent,spectrumWidthMHz,antennaPattern1,antennaPattern2\n";

// Five links on the tile in one channel pair, and one across the tile's eastern
// edge on another band (a second tile block: a second group for the shards).
const std::string kTable = kHeader +
    "A1,57.60,11.90,18.0,20,30,35,-80,A2,57.70,11.95,19.01,20,25,35,-80,0,V,99.99,28,F.699,F.699\n"
    "B1,57.75,11.80,18.0,20,30,35,-80,B2,57.65,11.93,19.01,20,25,35,-80,0,V,99.99,28,F.699,F.699\n"
    "C1,57.58,11.75,18.028,20,30,35,-80,C2,57.66,11.70,19.038,20,25,35,-80,1,H,99.99,28,,\n"
    "D1,57.72,11.98,18.0,20,30,35,-80,D2,57.62,11.66,19.01,20,25,35,-80,0,H,99.99,28,F.699,F.699\n"
    "E1,57.55,11.95,18.0,20,30,35,-80,E2,57.78,11.85,19.01,20,25,35,-80,0,V,99.99,28,F.699,\n"
    "F1,57.70,11.97,23.0,20,30,35,-80,F2,57.71,12.03,23.5,20,25,35,-80,0,V,99.99,28,F.699,F.699\n";

class InterferenceCommand : public ::testing::Test {
protected:
    // The folder has to exist before file() writes the table, since opening a stream does not
    // create directories.
    void SetUp() override {
        if (!geoDataPresent()) GTEST_SKIP() << "the shared GeoData folder with tile N57E011 is absent";
        std::filesystem::create_directories(folder_);
        table_ = file("links.csv", kTable);
    }
    // GoogleTest calls this even after a skip in SetUp; remove_all on a folder that was never
    // created does nothing.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Empty content writes nothing and only builds the path, so a test can name an output, or ask
    // again for an existing file, without truncating it. With content, the temporary stream closes
    // at the end of the statement, so a program started next reads the whole text.
    std::string file(const std::string& name, const std::string& content = {}) {
        const std::string path = (folder_ / name).string();
        if (!content.empty()) std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The extra options go after the fixed ones, and the caller must supply --out itself.
    TCalcRun interference(std::vector<std::string> extra) {
        std::vector<std::string> args{"interference", table_, "--geodata", kGeoData, "--threads", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTavCalc(args, folder_.string());
    }

    // The process id keeps test processes that run at the same time apart, and the path is
    // absolute so that it still holds for a program started in another working folder.
    std::filesystem::path folder_ = std::filesystem::absolute("interference_" + std::to_string(getpid()));
    std::string table_;
};

// A parse error is recorded without stopping the test, and the empty list returned then makes the
// caller's size check fail before it indexes a record.
std::vector<TCsvRecord> recordsOf(const std::string& csv) {
    std::string error;
    const auto records = parseCsv(csv, error);
    EXPECT_TRUE(records) << error;
    return records.value_or(std::vector<TCsvRecord>{});
}

// Rebuilds one pair by hand from the table's values: station B2 transmits at 19.01 GHz from 25 m
// and A1 receives at 30 m, both with 20 dBm and 35 dBi in the table. The model run must use the
// same profile, heights, frequency and polarisation, or the losses cannot agree to 1e-9.
TEST_F(InterferenceCommand, PairLossEqualsTheCompleteModelOnThePairsProfile) {
    const std::string out = file("out.csv"), pairs = file("pairs.csv");
    const TCalcRun run = interference({"--out", out, "--pairs", pairs});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<TCsvRecord> listed = recordsOf(readWholeText(pairs));
    ASSERT_GE(listed.size(), 2u);
    // The first listed pair: interferer B2 (line 3, station 2) into A1 (line 2, direction 21).
    const std::vector<std::string>& p = listed[1].fields;
    ASSERT_EQ(p[0] + p[1] + p[2] + p[3], "32221") << readWholeText(pairs);
    const TGeoPoint tx{57.65, 11.93}, rx{57.60, 11.90};

    const THeightMap map = hgtMap(kGeoData, kArea);
    TPathProfile profile;
    TInputData pair;
    pair.season = 0;
    newProfile(profile, map, tx, rx, pair, {.computeAzimuths = true});
    std::string profileText;
    // Both ends are included, so there is one row more than intervals: 4 intervals give 5 rows, at
    // 0, 1/4, 1/2, 3/4 and the full length. formatRoundTrip keeps the doubles exact through the
    // text, which the tight tolerance below needs.
    for (int i = 0; i <= profile.intervals; ++i)
        profileText += formatRoundTrip(i * profile.lengthKm / profile.intervals) + "," +
                       formatRoundTrip(profile.total[static_cast<std::size_t>(i)]) + "," +
                       std::to_string(profile.zone[static_cast<std::size_t>(i)]) + "\n";
    // Fields 7 and 8 are taken off the 35 dBi of each antenna before the run, so the model gets
    // the gains that apply along this path.
    const TCalcRun model = runTavCalc(
        {"model", "--profile", file("profile.csv", profileText), "--frequency", "19.01", "--hg1", "25", "--hg2", "30",
         "--pol", "V", "--tx", "57.65,11.93", "--rx", "57.6,11.9", "--gain1",
         formatRoundTrip(35 - std::stod(p[7])), "--gain2", formatRoundTrip(35 - std::stod(p[8])), "--time-percent",
         "20", "--geodata", kGeoData, "--complete"},
        folder_.string());
    ASSERT_EQ(model.exitStatus, 0) << model.err;
    const std::size_t at = model.out.find("complete.Lb: ");
    ASSERT_NE(at, std::string::npos) << model.out;
    // The label "complete.Lb: " is 13 characters long, and stod stops at the first character after
    // the number.
    const double lossDb = std::stod(model.out.substr(at + 13));
    EXPECT_NEAR(std::stod(p[5]), lossDb, 1e-9);
    // Recomputes the level from the row's own fields: power plus both reduced gains, minus the
    // loss and the two further terms in fields 9 and 10.
    EXPECT_NEAR(std::stod(p[11]), 20 + 35 - std::stod(p[7]) - lossDb + 35 - std::stod(p[8]) - std::stod(p[9]) -
                                      std::stod(p[10]),
                1e-9);
}

// Runs for both output formats, as the CSV header must appear once in the merged file while JSON
// lines have none.
TEST_F(InterferenceCommand, TwoShardsMergedEqualOneRun) {
    for (const std::string format : {".csv", ".jsonl"}) {
        const std::string whole = file("whole" + format), part0 = file("part0" + format),
                          part1 = file("part1" + format), merged = file("merged" + format);
        ASSERT_EQ(interference({"--out", whole}).exitStatus, 0);
        ASSERT_EQ(interference({"--out", part0, "--shard", "0/2"}).exitStatus, 0);
        ASSERT_EQ(interference({"--out", part1, "--shard", "1/2"}).exitStatus, 0);
        // If --shard were ignored, both parts would hold the same full result, and this would
        // catch it.
        EXPECT_NE(readWholeText(part0), readWholeText(part1));
        const TCalcRun merge = runTavCalc({"merge", "--table", table_, "--out", merged, part0, part1}, folder_.string());
        ASSERT_EQ(merge.exitStatus, 0) << merge.err;
        EXPECT_EQ(readWholeText(merged), readWholeText(whole)) << format;
        const std::string text = readWholeText(whole);
        // Six links give 12 rows, and the CSV header makes 13.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), format == ".csv" ? 13 : 12) << "two rows per link";
    }
}

TEST_F(InterferenceCommand, ResumeCompletesARunCutBetweenALinksRows) {
    const std::string whole = file("whole.csv"), out = file("out.csv");
    ASSERT_EQ(interference({"--out", whole}).exitStatus, 0);
    // The header, link 2's two rows and the first row of link 3.
    const std::string text = readWholeText(whole);
    // Each step moves just past the next newline, so after four steps the cut falls at the start
    // of link 3's second row.
    std::size_t cut = 0;
    for (int line = 0; line < 4; ++line) cut = text.find('\n', cut) + 1;
    // A resumed run picks up the unfinished rows from the output name with ".partial" added, so
    // the cut text goes there and not to the output itself.
    std::ofstream(out + ".partial", std::ios::binary) << text.substr(0, cut);
    // What the rows were computed from, as the cut run recorded it.
    std::filesystem::copy_file(whole + ".source", out + ".partial.source");
    const TCalcRun resumed = interference({"--out", out, "--resume"});
    ASSERT_EQ(resumed.exitStatus, 0) << resumed.err;
    EXPECT_EQ(readWholeText(out), text);
}

// Two kinds of refusal: bad options end with status 2 and no output file, while a table that lacks
// the width column ends with status 1 and an output that names the column.
TEST_F(InterferenceCommand, RefusesBadOptionsAndNamesTheMissingWidth) {
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--out", file("x.csv"), "--acr-db", "30"},
          {"--out", file("x.csv"), "--long-percent", "0"},
          {"--out", file("x.txt")},
          {"--out", file("x.csv"), "--pairs", file("p.csv"), "--resume"}}) {
        const TCalcRun run = interference(bad);
        EXPECT_EQ(run.exitStatus, 2) << bad[3];
        EXPECT_FALSE(std::filesystem::exists(file("x.csv")));
    }
    std::string noWidth = kTable;
    // The 17 characters are the comma and the column name; the loop below then drops the value 28
    // from each row, so that rows and header keep the same number of columns.
    noWidth.replace(noWidth.find(",spectrumWidthMHz"), 17, "");
    for (std::size_t at = noWidth.find(",99.99,28"); at != std::string::npos; at = noWidth.find(",99.99,28", at))
        noWidth.replace(at, 9, ",99.99");
    table_ = file("nowidth.csv", noWidth);
    const std::string out = file("out.csv");
    const TCalcRun run = interference({"--out", out});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(readWholeText(out).find("spectrumWidthMHz"), std::string::npos);
}

}  // namespace

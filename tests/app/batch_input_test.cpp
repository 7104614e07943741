// tav-calc batch on misplaced and hostile input: the antennas of the defaults
// file reach no row, relative pattern paths are taken from the table's folder
// (the row's status names the file tried), a pattern no antenna has is
// refused naming its file and line, a huge cell is quoted short in the status
// and station names reach the result files without control characters.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc_runner.h"
#include "core/pattern_file.h"
#include "core/real_geodata.h"
#include "io/id_file.h"
#include "network/csv_text.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,sensitivityDbm2,"
    "season,polarisation,availabilityPercent";

// The sea-to-city link of real_geodata.h with its station names.
std::vector<std::string> seaToCityCells(const std::string& name1)
{
    return {name1, "57.6", "11.7", "5.25", "30", "12", "15", "-85", "City", "57.72", "11.98", "6.4", "30", "30", "15",
            "-85", "0", "H", "99.5"};
}

class BatchInput : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder_ / "net" / "ant");
        fs::create_directories(folder_ / "run" / "ant");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path writeFile(const fs::path& file, const std::string& text)
    {
        std::ofstream(folder_ / file, std::ios::binary) << text;
        return folder_ / file;
    }

    // Runs in the folder "run", away from the table.
    TCalcRun run(std::vector<std::string> args) { return runTavCalc(args, (folder_ / "run").string()); }

    const fs::path folder_ = fs::absolute("batch_input_" + std::to_string(getpid()));
};

std::vector<TCsvRecord> recordsOf(const std::string& csv)
{
    std::string error;
    const auto records = parseCsv(csv, error);
    EXPECT_TRUE(records) << error;
    return records.value_or(std::vector<TCsvRecord>{});
}

std::string cell(const std::vector<TCsvRecord>& records, std::size_t row, const std::string& column)
{
    const auto& header = records.front().fields;
    const auto at = static_cast<std::size_t>(std::find(header.begin(), header.end(), column) - header.begin());
    return at < records[row].fields.size() ? records[row].fields[at] : "(no such column)";
}

// Regression: "--defaults link.dat" also applied "link.dat.antennas" (a fixed
// azimuth) to every row: 35.65 dB of antenna loss on rows that name no
// antenna, status ok.
TEST_F(BatchInput, AntennasOfTheDefaultsFileReachNoRow)
{
    SKIP_WITHOUT_GEODATA();
    TInputData defaults = seaToCityLink();
    defaults.antennas[1] = {TPatternKind::f699, "", 200.0, std::nullopt};  // pointing away from the city
    saveIDFile(folder_ / "link.dat", defaults);
    ASSERT_TRUE(fs::exists(folder_ / "link.dat.antennas"));
    const fs::path table = writeFile("net/links.csv", kHeader + "\n" + csvLine(seaToCityCells("Sea")));
    const TCalcRun without = run({"batch", table.string(), "--geodata", kGeoData});
    const TCalcRun with = run({"batch", table.string(), "--geodata", kGeoData, "--defaults", (folder_ / "link.dat").string()});
    ASSERT_EQ(without.exitStatus, 0) << without.err;
    ASSERT_EQ(with.exitStatus, 0) << with.err;
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(cell(recordsOf(with.out), 1, "antennaLossDb12"), "0");
}

// Regression: a relative pattern path was taken from the current folder (the
// shard recipe refused every row or used another file of the same name), a
// pattern of 1e5 dB gave a margin of -99,978 dB, a 1 MB cell went whole into
// the status column, and NUL in a station name reached the result files.
TEST_F(BatchInput, RowsNameTheirPatternFilesFromTheTablesFolder)
{
    SKIP_WITHOUT_GEODATA();
    writePatternFile((folder_ / "net/ant/flat.msi").string(), flatDb, flatDb);
    // The same name in the folder the command runs in, with 30 dB off boresight.
    writePatternFile((folder_ / "run/ant/flat.msi").string(), [](int deg) { return deg == 0 ? 0.0 : 30.0; }, flatDb);
    writePatternFile((folder_ / "net/ant/deep.msi").string(), [](int) { return 1e5; }, flatDb);
    struct TRow {
        std::string name, pattern, status;  // status: a part of the row's status
    };
    const std::vector<TRow> rows{
        {std::string("Sea\0\x01\t1", 7), "ant/flat.msi", "ok"},
        {"Sea 2", "ant/absent.msi", "«" + (folder_ / "net/ant/absent.msi").string() + "» не найден"},
        {"Sea 3", "ant/deep.msi", (folder_ / "net/ant/deep.msi").string() + "», строка 4: ослабление 1e+05 дБ больше 100 дБ"},
        {"Sea 4", std::string(1'000'000, 'x'), "» (" + std::to_string((folder_ / "net").string().size() + 1'000'001) + " байт) не найден"},
    };
    std::string text = kHeader + ",antennaPattern1\n";
    for (const TRow& row : rows) {
        std::vector<std::string> cells = seaToCityCells(row.name);
        cells.push_back(row.pattern);
        text += csvLine(cells);
    }
    const fs::path table = writeFile("net/links.csv", text);
    for (const char* out : {"results.csv", "results.jsonl"}) {
        SCOPED_TRACE(out);
        const TCalcRun batch = run({"batch", table.string(), "--geodata", kGeoData, "--out", out});
        EXPECT_EQ(batch.exitStatus, 1) << batch.err;
        const std::string written = readWholeText((folder_ / "run" / out).string());
        EXPECT_TRUE(std::none_of(written.begin(), written.end(), [](char c) { return c != '\n' && c >= 0 && c < 32; }))
            << "a control character reached the results";
        if (std::string(out).ends_with(".jsonl"))
            continue;
        const std::vector<TCsvRecord> records = recordsOf(written);
        ASSERT_EQ(records.size(), rows.size() + 1);
        EXPECT_EQ(cell(records, 1, "stationName1"), "Sea1");
        EXPECT_EQ(cell(records, 1, "antennaLossDb12"), "0") << "the table's flat pattern, not the one in the current folder";
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::string status = cell(records, k + 1, "status");
            EXPECT_NE(status.find(rows[k].status), std::string::npos) << status;
            EXPECT_LT(status.size(), 400u) << "the status quotes a cell whole";
        }
    }
}

} // namespace

// A table of links read row by row (network/link_table.h), as tav-calc batch
// and the network window read it: pattern files named by relative paths are
// taken from the table's own folder, station names lose control characters.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "network/csv_text.h"
#include "network/link_table.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHeader = {
    "stationName1",  "latitude1",      "longitude1",      "frequencyGHz1",   "txPowerDbm1",    "antennaHeightM1",
    "antennaGainDbi1", "sensitivityDbm1", "stationName2",  "latitude2",      "longitude2",      "frequencyGHz2",
    "txPowerDbm2",   "antennaHeightM2", "antennaGainDbi2", "sensitivityDbm2", "season",         "polarisation",
    "availabilityPercent", "antennaPattern1", "antennaPattern2"};

std::vector<std::string> rowOf(const std::string& name1, const std::string& pattern1, const std::string& pattern2)
{
    return {name1, "57.6", "11.7", "5.25", "30", "12", "15", "-85", "B", "57.72", "11.98", "6.4", "30", "30", "15",
            "-85", "0", "H", "99.5", pattern1, pattern2};
}

class LinkTableReader : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_ / "tables"); }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path writeTable(const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path table = folder_ / "tables" / "links.csv";
        std::string text = csvLine(kHeader);
        for (const auto& row : rows)
            text += csvLine(row);
        std::ofstream(table, std::ios::binary) << text;
        return table;
    }

    const fs::path folder_ = fs::absolute("reader_" + std::to_string(getpid()));
};

// Regression: a relative pattern path was taken from the current folder, so
// a table run from elsewhere (the shard recipe) refused every row or read
// another file of the same name.
TEST_F(LinkTableReader, RelativePatternPathsAreTakenFromTheTablesFolder)
{
    const fs::path table = writeTable({rowOf("A", "ant/sector.msi", "/abs/other.msi"), rowOf("C", "F.699", "")});
    // Read from another folder by a relative path, as a shard task does.
    const fs::path previous = fs::current_path();
    fs::create_directories(folder_ / "elsewhere");
    fs::current_path(folder_ / "elsewhere");
    const TLinkTable read = readLinkTable("../tables/links.csv", std::nullopt);
    fs::current_path(previous);
    ASSERT_EQ(read.rows.size(), 2u);
    ASSERT_TRUE(read.rows[0].input) << read.rows[0].error;
    EXPECT_EQ(fs::path(read.rows[0].input->antennas[1].patternFile).lexically_normal(),
              table.parent_path() / "ant" / "sector.msi");
    EXPECT_EQ(read.rows[0].input->antennas[2].patternFile, "/abs/other.msi");
    EXPECT_EQ(read.rows[0].fields[19], "ant/sector.msi") << "the row as written keeps its text";
    EXPECT_EQ(read.rows[1].input->antennas[1].kind, TPatternKind::f699);
}

// Regression: NUL and other control characters of a station name reached the
// results CSV and JSON lines.
TEST_F(LinkTableReader, StationNamesLoseControlCharactersInTheRowAsWritten)
{
    const std::string name = std::string("Mast\0 1\x01\t", 10);
    writeTable({rowOf(name, "", "")});
    const TLinkTable read = readLinkTable((folder_ / "tables" / "links.csv").string(), std::nullopt);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].fields[0], "Mast 1");
    ASSERT_TRUE(read.rows[0].input) << read.rows[0].error;
    EXPECT_EQ(read.rows[0].input->stationName[1], "Mast 1");
}

TEST_F(LinkTableReader, APatternPathWithAControlCharacterIsRefusedInItsRow)
{
    writeTable({rowOf("A", std::string("a.msi\0b", 7), "")});
    const TLinkTable read = readLinkTable((folder_ / "tables" / "links.csv").string(), std::nullopt);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_FALSE(read.rows[0].input);
    EXPECT_NE(read.rows[0].error.find("Строка 2, столбец «antennaPattern1»: путь к файлу диаграммы «a.msi\\x00b»"),
              std::string::npos)
        << read.rows[0].error;
}

} // namespace

// The antenna columns of a table of links (network/link_table_columns.h): optional, read into the stations'
// antennas, a wrong value refused naming the row and the column.

#include <gtest/gtest.h>

#include "network/link_table_columns.h"
#include "base/tav_error.h"

namespace {

// Each test builds a header and a row as plain vectors of strings, lets fromHeader turn the header
// into a column layout, then has inputOf turn the row into a TInputData. The base header and row
// carry no antenna columns; tests copy them and append names and values in step, because a value
// belongs to the column at the same position. Stations 1 and 2 are read back from antennas[1] and
// antennas[2].
const std::vector<std::string> kBaseHeader = {
    "stationName1",  "latitude1",      "longitude1",      "frequencyGHz1",   "txPowerDbm1",    "antennaHeightM1",
    "antennaGainDbi1", "sensitivityDbm1", "stationName2",  "latitude2",      "longitude2",      "frequencyGHz2",
    "txPowerDbm2",   "antennaHeightM2", "antennaGainDbi2", "sensitivityDbm2", "season",         "polarisation",
    "availabilityPercent", "mapZoom"};
// One value for each name of kBaseHeader, in its order: inserting a column in the middle of one
// list alone would shift the values after it.
const std::vector<std::string> kBaseRow = {"A", "57.6", "11.7", "5.25", "30", "12", "15", "-85", "B", "57.72",
                                           "11.98", "6.4", "30", "30", "15", "-85", "0", "H", "99.5", "11"};

TEST(LinkTableAntennaColumns, TablesWithoutThemNeedNoDefaults)
{
    // With the columns absent, inputOf accepts empty defaults and leaves both antennas equal to a
    // default-built TStationAntenna.
    const TInputData input = TLinkTableColumns::fromHeader(kBaseHeader, false, "t.csv").inputOf(kBaseRow, 2, {});
    EXPECT_EQ(input.antennas[1], TStationAntenna{});
    EXPECT_EQ(input.antennas[2], TStationAntenna{});
}

TEST(LinkTableAntennaColumns, PatternAzimuthAndTiltOfEachStation)
{
    std::vector<std::string> header = kBaseHeader;
    std::vector<std::string> row = kBaseRow;
    for (const char* name : {"antennaPattern1", "antennaAzimuthDeg1", "antennaTiltDeg1", "antennaPattern2",
                             "antennaAzimuthDeg2", "antennaTiltDeg2"})
        header.push_back(name);
    // The blanks around sector.msi must be trimmed, and an empty angle must become nullopt rather
    // than 0.
    for (const char* value : {" sector.msi ", "45.5", "", "F.699", "", "-2"})
        row.push_back(value);
    const TInputData input = TLinkTableColumns::fromHeader(header, false, "t.csv").inputOf(row, 2, {});
    EXPECT_EQ(input.antennas[1], (TStationAntenna{TPatternKind::file, "sector.msi", 45.5, std::nullopt}));
    EXPECT_EQ(input.antennas[2], (TStationAntenna{TPatternKind::f699, "", std::nullopt, -2.0}));
}

TEST(LinkTableAntennaColumns, WrongAngleNamesRowAndColumn)
{
    std::vector<std::string> header = kBaseHeader;
    std::vector<std::string> row = kBaseRow;
    header.push_back("antennaTiltDeg2");
    row.push_back("91");
    try {
        TLinkTableColumns::fromHeader(header, false, "t.csv").inputOf(row, 7, {});
        ADD_FAILURE();
    } catch (const TavError& e) {
        // Row 7 is the number passed to inputOf, not a position in a file.
        EXPECT_NE(std::string(e.what()).find("Строка 7, столбец «antennaTiltDeg2»: угол 91 вне"), std::string::npos)
            << e.what();
    }
}

} // namespace

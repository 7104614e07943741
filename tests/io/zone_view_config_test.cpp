// zones.cfg: every choice survives a write and a read, a missing file leaves
// the defaults to the caller, and a damaged one is refused with the file and
// the line named.

#include "io/zone_view_config.h"

#include "base/tav_error.h"
#include "io_test_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneViewConfig, EveryChoiceRoundTrips)
{
    TTestFolder folder("zones_cfg");
    const auto file = folder / "zones.cfg";
    // Taking the sides from the shared list means that a newly added side is tested without a
    // change here.
    for (const int side : kZoneGridSides)
        for (const bool raster : {false, true}) {
            const TZoneViewSettings settings{side, raster};
            writeZoneViewConfig(settings, file);
            EXPECT_EQ(readZoneViewConfig(file), settings) << side << raster;
        }
    // Fixes the layout on disk, which a round trip alone would not: the side on the first line,
    // then the raster choice as 0 or 1.
    writeZoneViewConfig({257, false}, file);
    EXPECT_EQ(readWholeFile(file), "257\n0\n");
}

TEST(ZoneViewConfig, MissingFileGivesNothing)
{
    TTestFolder folder("zones_cfg_missing");
    EXPECT_EQ(readZoneViewConfig(folder / "zones.cfg"), std::nullopt);
    EXPECT_EQ(readZoneViewConfig(folder.path()), std::nullopt);  // a folder, not a file
}

// Reading stops at the first bad line, and the message has to name that line along with the path.
TEST(ZoneViewConfig, DamagedFileIsRefusedNamingFileAndLine)
{
    TTestFolder folder("zones_cfg_damaged");
    const auto file = folder / "zones.cfg";
    struct TCase {
        const char* content;
        const char* line;
    };
    for (const TCase& c : {TCase{"", "строка 1"}, TCase{"100\n0\n", "строка 1"}, TCase{"abc\n", "строка 1"},
                           TCase{"129\n", "строка 2"}, TCase{"129\n2\n", "строка 2"}, TCase{"65\nда\n", "строка 2"}}) {
        writeWholeFile(file, c.content);
        try {
            readZoneViewConfig(file);
            // ADD_FAILURE records the failure and lets the loop go on to the next content.
            ADD_FAILURE() << "accepted: " << c.content;
        } catch (const TavError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.line), std::string::npos) << message;
        }
    }
}

TEST(ZoneViewConfig, WindowsLineEndsAndBlanksAreRead)
{
    TTestFolder folder("zones_cfg_crlf");
    const auto file = folder / "zones.cfg";
    // Covers a blank before the number and one between the number and the carriage return.
    writeWholeFile(file, " 513\r\n1 \r\n");
    EXPECT_EQ(readZoneViewConfig(file), (TZoneViewSettings{513, true}));
}

// A side of 129 is drawn as a raster even when marks were chosen, while at 65 the choice decides.
// The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
TEST(ZoneViewConfig, RasterIsDrawnOnFineGridsOrWhenChosen)
{
    EXPECT_FALSE((TZoneViewSettings{65, false}.drawsRaster()));
    EXPECT_TRUE((TZoneViewSettings{65, true}.drawsRaster()));
    EXPECT_TRUE((TZoneViewSettings{129, false}.drawsRaster()));
}

} // namespace

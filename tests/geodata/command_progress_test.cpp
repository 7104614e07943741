// tav-geodata terrain over two tiles: one progress line on standard error,
// rewritten in place after each tile with the tiles done and the time left,
// ended by a line feed; the summary on standard output; a second run keeps
// both tiles.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "geodata/raster_fixture.h"

namespace {

TEST(CommandProgress, CountsTheTilesOnStandardErrorAndSumsUpOnStandardOutput) {
    const TScratchFolder folder("progress");
    writeGeoTiff(folder / "two.tif", geographicGrid(56, 37, 2401, 1201), [](int col, int) { return col; });
    const std::vector<std::string> args{"terrain", "--out", folder / "GeoData", folder / "two.tif"};

    std::ostringstream out, err;
    ASSERT_EQ(runGeoData(args, out, err), 0) << err.str();
    const std::regex progress("\rрельеф: 1 из 2 плиток, осталось ~[0-9]+:[0-5][0-9]"
                              "\rрельеф: 2 из 2 плиток, осталось ~0:00\n");
    EXPECT_TRUE(std::regex_match(err.str(), progress)) << err.str();
    EXPECT_EQ(out.str(), "записано плиток: 2, оставлено как были: 0, без данных: 0\n");

    std::ostringstream again, ignored;
    ASSERT_EQ(runGeoData(args, again, ignored), 0);
    EXPECT_EQ(again.str(), "записано плиток: 0, оставлено как были: 2, без данных: 0\n");
}

}  // namespace

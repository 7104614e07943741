#include "export/pixel_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

constexpr TRgba kInk{30, 30, 30, 255};

// The inked pixels of each character cell of `text` drawn at scale 1.
std::vector<int> inkPerCell(std::string_view text, int cells)
{
    TRgbaImage image(cells * kGlyphAdvance, kGlyphHeight);
    drawText(image, 0, 0, text, kInk, 1);
    std::vector<int> ink(static_cast<std::size_t>(cells), 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) == kInk)
                ++ink[static_cast<std::size_t>(x / kGlyphAdvance)];
    return ink;
}

// The legend's unit is Russian, "дБ": both letters have glyphs, each one cell
// wide, and differ from each other; a letter the font lacks is a blank cell.
TEST(PixelFont, DrawsTheRussianDecibelUnitOneCellPerLetter)
{
    const std::vector<int> unit = inkPerCell("10\xE2\x80\xA6" "20 \xD0\xB4\xD0\x91", 8);
    for (const std::size_t cell : {0u, 1u, 2u, 3u, 4u, 6u, 7u})
        EXPECT_GT(unit[cell], 0) << "cell " << cell;
    EXPECT_EQ(unit[5], 0);  // the blank
    EXPECT_NE(inkPerCell("\xD0\xB4", 1), inkPerCell("\xD0\x91", 1));
    EXPECT_EQ(inkPerCell("dB", 2), (std::vector<int>{0, 0}));
}

} // namespace

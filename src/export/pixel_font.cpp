/*
 * Draws short texts into an image from a built-in table of glyph patterns. drawText walks the
 * UTF-8 text character by character, looks each one up by its bytes and paints its pattern as
 * scaled squares. The position advances by one cell whether or not a glyph was found, which is how
 * spaces and unknown characters become blanks.
 */
#include "export/pixel_font.h"

#include <array>

namespace {

struct TGlyph {
    std::string_view code;  // one character in UTF-8
    std::array<const char*, kGlyphHeight> rows;
};

// In a pattern "#" is a painted pixel and other characters leave the image as it is. Each row
// needs kGlyphWidth characters, since drawGlyph indexes them without checking the length.
constexpr std::array<TGlyph, 16> kGlyphs{{
    {"0", {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {"1", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {"2", {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {"3", {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {"4", {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {"5", {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {"6", {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {"7", {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {"8", {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {"9", {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {".", {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {">", {"#....", ".#...", "..#..", "...#.", "..#..", ".#...", "#...."}},
    {"-", {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {"\u2026", {".....", ".....", ".....", ".....", ".....", ".....", "#.#.#"}},
    {"\u0434", {".....", ".....", "..##.", ".#.#.", ".#.#.", "#####", "#...#"}},
    {"\u0411", {"#####", "#....", "#....", "####.", "#...#", "#...#", "####."}},
}};

// The glyph of the character at the start of `text`, if the font has it.
const TGlyph* glyphAt(std::string_view text)
{
    for (const TGlyph& glyph : kGlyphs) {
        // The comparison covers as many bytes as the glyph's code has, so one-byte digits and the
        // three-byte ellipsis share one test. Near the end of the text substr returns fewer bytes,
        // which simply do not match.
        if (text.substr(0, glyph.code.size()) == glyph.code)
            return &glyph;
    }
    return nullptr;
}

// The bytes of the UTF-8 character whose lead byte is `lead`.
std::size_t characterLength(unsigned char lead)
{
    // For example 0x31 ("1") gives 1, 0xD0 (the lead byte of "д") gives 2 and 0xE2 (the ellipsis)
    // gives 3. A stray continuation byte counts as 1, so the walk always moves forward.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

void drawGlyph(TRgbaImage& image, int x, int y, const TGlyph& glyph, TRgba colour, int scale)
{
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            if (glyph.rows[static_cast<std::size_t>(row)][column] != '#')
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    // With x = 10 and scale 2, column 3 covers px 16 and 17. Each pixel is clipped
                    // separately, so a glyph across the border is drawn in part.
                    const int px = x + column * scale + dx, py = y + row * scale + dy;
                    if (px >= 0 && py >= 0 && px < image.width && py < image.height)
                        image.at(px, py) = colour;
                }
        }
    }
}

} // namespace

int drawText(TRgbaImage& image, int x, int y, std::string_view text, TRgba colour, int scale)
{
    for (std::size_t k = 0; k < text.size(); k += characterLength(static_cast<unsigned char>(text[k]))) {
        if (const TGlyph* glyph = glyphAt(text.substr(k)))
            drawGlyph(image, x, y, *glyph, colour, scale);
        // The advance includes the gap column: "10…20" at scale 2 moves x by 5 * 6 * 2 = 60.
        x += kGlyphAdvance * scale;
    }
    return x;
}

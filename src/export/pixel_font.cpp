#include "export/pixel_font.h"

#include <array>

namespace {

struct TGlyph {
    char code;
    std::array<const char*, kGlyphHeight> rows;
};

constexpr char kEllipsis = '~';  // stands for U+2026 inside this file

constexpr std::array<TGlyph, 16> kGlyphs{{
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'>', {"#....", ".#...", "..#..", "...#.", "..#..", ".#...", "#...."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {kEllipsis, {".....", ".....", ".....", ".....", ".....", ".....", "#.#.#"}},
    {'d', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
}};

const TGlyph* glyphOf(char code)
{
    for (const TGlyph& glyph : kGlyphs) {
        if (glyph.code == code)
            return &glyph;
    }
    return nullptr;
}

void drawGlyph(TRgbaImage& image, int x, int y, const TGlyph& glyph, TRgba colour, int scale)
{
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            if (glyph.rows[static_cast<std::size_t>(row)][column] != '#')
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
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
    constexpr std::string_view ellipsis = "\xE2\x80\xA6";
    for (std::size_t k = 0; k < text.size(); ++k) {
        char code = text[k];
        if (text.substr(k, ellipsis.size()) == ellipsis) {
            code = kEllipsis;
            k += ellipsis.size() - 1;
        }
        if (const TGlyph* glyph = glyphOf(code))
            drawGlyph(image, x, y, *glyph, colour, scale);
        x += kGlyphAdvance * scale;
    }
    return x;
}

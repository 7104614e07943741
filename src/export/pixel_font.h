#pragma once
// A small bitmap font for the legends of exported pictures, which are drawn
// without a window system: 5 x 7 cells for the digits, the point, ">", "-",
// the ellipsis of the step texts ("10…20"), the space and "д", "Б" of "дБ".
// Other characters are drawn as blanks, one cell per character.

#include <string_view>

#include "export/rgba_image.h"

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// Draws UTF-8 `text` with its top-left corner at (x, y), each font pixel a
// scale x scale square. Returns the x after the last character. Pixels
// outside the image are skipped.
int drawText(TRgbaImage& image, int x, int y, std::string_view text, TRgba colour, int scale);

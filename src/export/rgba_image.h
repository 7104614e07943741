/*
 * Holds a picture as one row-major pixel vector, with reading, writing and rectangle filling going
 * through the same index calculation.
 */
#pragma once
// A picture in memory: RGBA pixels row by row from the top-left corner.

#include <cstddef>
#include <vector>

#include "core/zone_colour_scale.h"

struct TRgbaImage {
    int width = 0, height = 0;
    std::vector<TRgba> pixels;

    TRgbaImage(int w, int h, TRgba fill = {}) : width(w), height(h), pixels(index(w, h), fill) {}
    TRgba& at(int x, int y) { return pixels[index(x, y)]; }
    const TRgba& at(int x, int y) const { return pixels[index(x, y)]; }
    // The rectangle is not clipped, so it must lie inside the picture; a zero width or height
    // paints nothing.
    void fillRect(int left, int top, int w, int h, TRgba colour)
    {
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                at(x, y) = colour;
    }

private:
    std::size_t index(int x, int y) const
    {
        // With a width of 10, pixel (3, 2) is at 2 * 10 + 3 = 23.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

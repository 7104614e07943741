#pragma once
// The classes of I/N a network's interferers are drawn and styled in, from
// the strongest: at least 0 dB, -6 to 0 dB, -10 to -6 dB (above the usual
// protection criterion of fixed links, I/N <= -10 dB), -20 to -10 dB, and
// below -20 dB; with the colour of each on the map and in the exported files.
// Constants and a pure function.

#include <array>
#include <limits>

#include "core/margin_class.h"

struct TIOverNClass {
    double fromDb;  // the class holds I/N from here up to the stronger class's limit
    TMarginColour colour;
    const char* text;
};

inline constexpr std::array<TIOverNClass, 5> kIOverNClasses{{
    {0, {150, 0, 150}, "≥ 0"},
    {-6, {210, 20, 20}, "−6 … 0"},
    {-10, {240, 140, 0}, "−10 … −6"},
    {-20, {200, 190, 0}, "−20 … −10"},
    {-std::numeric_limits<double>::infinity(), {40, 120, 200}, "< −20"},
}};

inline const TIOverNClass& iOverNClassOf(double iOverNDb) {
    for (const TIOverNClass& c : kIOverNClasses)
        if (iOverNDb >= c.fromDb) return c;
    return kIOverNClasses.back();
}

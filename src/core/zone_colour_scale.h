#pragma once
// The colours of a communication zone drawn as a raster: every grid cell is
// coloured by its margin on a fixed scale of five steps in dB, in the zone's
// own colour family (station 1 red, station 2 fuchsia), from light for a thin
// margin to dark for a wide one. A cell with a margin of 0 dB or less (or not
// a number) is not in the zone and is left clear.
//
//   step        station 1 (red)      station 2 (fuchsia)
//   0 ... 5     255 170 170          255 170 255
//   5 ... 10    255 110 110          250 110 250
//   10 ... 20   240  50  50          235  50 235
//   20 ... 30   200   0   0          190   0 190
//   > 30        140   0   0          130   0 130
//
// Each step holds the margins above its lower edge up to and including its
// upper edge (5 dB is in 0 ... 5). Cells in the zone are half-transparent
// (alpha kZoneCellAlpha) so that the map stays readable under them. The scale
// is fixed rather than fitted to the margins found, so that one colour means
// the same margin on every calculation.
// Pure data and functions, thread-safe.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "core/comm_zones.h"

struct TRgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const TRgba&) const = default;
};

inline constexpr std::uint8_t kZoneCellAlpha = 150;
inline constexpr int kZoneColourStepCount = 5;

struct TZoneColourStep {
    double fromDb = 0;                                        // exclusive
    double toDb = std::numeric_limits<double>::infinity();    // inclusive; infinity for the last step
    TRgba colour;
};

using TZoneColourScale = std::array<TZoneColourStep, kZoneColourStepCount>;

// The steps of the station's scale, thinnest margin first.
const TZoneColourScale& zoneColourScale(TZoneStation station);

// The colour of a cell with the given margin: transparent ({0, 0, 0, 0}) when
// the margin is not above 0.
TRgba zoneCellColour(TZoneStation station, double marginDb);

// The legend text of a step: "0…5", "10…20", "> 30".
std::string zoneStepText(const TZoneColourStep& step);

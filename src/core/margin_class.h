#pragma once
// The classes a network's links are drawn and styled in, by the worse of the
// two margins: at least 10 dB, 0 to 10 dB, below 0 dB, and links not
// computed or refused; with the colour each is drawn in on the map, in the
// table and in the exported files. Pure functions.

#include <cstdint>
#include <optional>

enum class TMarginClass { strong, thin, failing, unknown };

inline constexpr double kStrongMarginDb = 10.0;

struct TMarginColour {
    std::uint8_t red, green, blue;
};

// nullopt: not computed or refused.
TMarginClass marginClassOf(std::optional<double> worseMarginDb);
TMarginColour marginClassColour(TMarginClass marginClass);

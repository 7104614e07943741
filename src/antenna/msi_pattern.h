#pragma once
// An antenna pattern file in the MSI/Planet text format, as antenna makers
// publish it:
//
//   NAME <text>        MAKE <text>        FREQUENCY <MHz>
//   GAIN <value> [dBd|dBi]                (dBd when no unit follows)
//   <other keys, any case: ignored>
//   HORIZONTAL 360
//   <360 lines "angle attenuation">       angles 0..359 clockwise from boresight
//   VERTICAL 360
//   <360 lines "angle attenuation">       angles 0..359 from the horizon, downward
//
// Attenuation is in dB relative to boresight, written without sign, at most
// kMaxPatternAttenuationDb (no antenna is quieter than that off its axis). Every
// angle is a whole degree and appears once per block; blank lines are skipped.
// A file that breaks any of this is refused, never repaired.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "antenna/pattern_cuts.h"

inline constexpr std::uintmax_t kMaxPatternFileBytes = 1u << 20;
inline constexpr double kDbiPerDbd = 2.15;
inline constexpr double kMaxPatternAttenuationDb = 100;

struct TMsiPattern {
    std::string name;
    std::string make;
    std::optional<double> frequencyMHz;
    std::optional<double> gainDbi;  // the file's own gain, dBd converted
    TPatternCuts cuts;
};

// Parses the text of file `fileName` (named in the messages). Throws TavError
// naming the file, the line and what is wrong.
TMsiPattern parseMsiPattern(std::string_view text, const std::string& fileName);

// Reads and parses `file`; refuses a missing file and one over kMaxPatternFileBytes.
TMsiPattern readMsiPatternFile(const std::filesystem::path& file);

#pragma once
// The antenna settings as text, the same in tables of links and in the file of
// antenna settings beside an input-data file:
//   pattern   empty (none), "F.699" (the reference pattern) or a pattern file's path
//   azimuth   degrees from true north, 0..360, or empty (towards the other station)
//   downtilt  degrees below the horizon, -90..90, or empty (towards the other station)
// Numbers take the point as decimal separator; blanks around a value are ignored.
// A file's path with control characters is refused (the system would cut it at
// a NUL and read another file). Messages quote values as base/text_excerpt.h does.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/station_antenna.h"

inline constexpr std::string_view kF699PatternText = "F.699";

std::string patternText(const TStationAntenna& antenna);
// Throws TavError saying what is wrong with a file's path.
void setPatternFromText(TStationAntenna& antenna, std::string_view text);

// A pattern file named by a relative path is taken from `folder`: the folder
// of the file or table that names it, never the current one.
void resolvePatternFile(TStationAntenna& antenna, const std::filesystem::path& folder);

std::string angleText(const std::optional<double>& angleDeg);

// Throw TavError saying what is wrong with the value (the caller names where it is).
std::optional<double> azimuthFromText(std::string_view text);
std::optional<double> downtiltFromText(std::string_view text);

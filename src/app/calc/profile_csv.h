#pragma once
// A terrain profile given as a CSV file: one point per line, "distance km,
// height m, zone code" separated by commas; an optional header line whose first
// field is not a number; blank lines and CRLF line ends are tolerated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TProfileCsv {
    std::vector<double> dist;         // km from the first point
    std::vector<double> hgt;          // m above sea
    std::vector<std::uint8_t> zone;   // surface code, 0..255 (1 = sea)
};

// A profile of the longest great-circle path sampled every 3 arc-seconds has
// about 222,000 points; more than this is refused rather than read.
inline constexpr std::size_t kMaxProfilePoints = 1'000'000;
// "distance,height,zone" needs a few dozen bytes; a longer line is refused.
inline constexpr std::size_t kMaxProfileLineBytes = 1024;

// Reads and checks the profile at `path`, line by line. Throws TavError (naming the file, and
// the line where there is one) when the file cannot be read, a line does not
// hold three numbers, a zone code is not a whole number 0..255, there are fewer
// than three points or more than kMaxProfilePoints, a line is longer than
// kMaxProfileLineBytes, the path length is zero, the first distance is not 0,
// or the distances do not increase. Quoted input is cut to a short excerpt.
TProfileCsv readProfileCsv(const std::string& path);

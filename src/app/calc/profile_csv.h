#pragma once
// A terrain profile given as a CSV file: one point per line, "distance km,
// height m, zone code" separated by commas; an optional header line whose first
// field is not a number; blank lines and CRLF line ends are tolerated.

#include <cstdint>
#include <string>
#include <vector>

struct TProfileCsv {
    std::vector<double> dist;         // km from the first point
    std::vector<double> hgt;          // m above sea
    std::vector<std::uint8_t> zone;   // surface code, 0..255 (1 = sea)
};

// Reads and checks the profile at `path`. Throws TavError (naming the file, and
// the line where there is one) when the file cannot be read, a line does not
// hold three numbers, a zone code is not a whole number 0..255, there are fewer
// than three points, the path length is zero, the first distance is not 0, or
// the distances do not increase.
TProfileCsv readProfileCsv(const std::string& path);

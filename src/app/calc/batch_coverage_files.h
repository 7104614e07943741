#pragma once
// The coverage files of one link of a table, in the export folder:
// "row<line>_<station 1>_<station 2>.tif" (coverage_geotiff.h) and the same
// name with ".kmz" (coverage_kmz.h). The row's line keeps the names of a
// table apart; the station names only help a reader. In them every ASCII
// character other than a letter, a digit, "-" or "." becomes "_" (so no
// separator, quote or blank reaches the name), and each is cut to
// kStationNameBytes bytes at a character boundary; letters of other scripts
// stay as written.

#include <filesystem>
#include <string>

#include "base/input_data.h"
#include "core/zone_grid.h"
#include "export/computed_zones.h"

inline constexpr std::size_t kStationNameBytes = 40;

// "row12_Sea_City": the file name without its extension.
std::string coverageFileStem(int line, const TInputData& input);

// Writes both files; thread-safe for different lines. Throws TavError naming
// the file that could not be written (an existing file is then kept whole).
void writeCoverageFiles(const std::filesystem::path& folder, int line, const TInputData& input, const TZoneGrid& grid,
                        TComputedZones zones);

#pragma once
// The zone grids as a CSV file: a header line "latitude,longitude,margin1,margin2"
// and one line per grid point, rows from north to south, within a row columns
// from west to east; degrees and dB with 17 significant digits.

#include <filesystem>

#include "core/zone_grid.h"

// Writes the file with replaceFileContent (a fresh temporary beside it, renamed
// over the old file), so an old file stays whole when writing fails. Throws
// TavError naming the file.
void writeZoneCsv(const std::filesystem::path& file, const TZoneGrid& grid);

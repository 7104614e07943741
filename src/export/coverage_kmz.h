#pragma once
// The communication zones of a zone grid as a KMZ for Google Earth: doc.kml
// (coverage_kml.h), a PNG per computed zone with one pixel per grid node,
// coloured as the window colours the zones and transparent where the margin
// is 0 dB or less, and the legend in dB (zone_pictures.h).
//
// Written through a temporary file renamed into place; throws TavError naming
// the file when no zone is computed, the grid is not laid or writing fails.
// Thread-safe for different files.

#include <filesystem>

#include "base/input_data.h"
#include "core/zone_grid.h"
#include "export/computed_zones.h"

void writeCoverageKmz(const std::filesystem::path& file, const TZoneGrid& grid, const TInputData& input,
                      TComputedZones zones);

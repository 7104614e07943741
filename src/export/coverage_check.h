#pragma once
// What every coverage export needs of a zone grid before it writes anything.

#include <filesystem>

#include "core/zone_grid.h"
#include "export/computed_zones.h"

// Throws the export failure for `file` when no zone is computed or the grid has
// not been laid over an area (a side below 2, steps not above 0, margin grids
// of another side), and when a margin of a computed zone is not a finite
// number (a raster never holds NaN or infinity as a margin).
void requireCoverage(const std::filesystem::path& file, const TZoneGrid& grid, TComputedZones zones);

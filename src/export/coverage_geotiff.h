#pragma once
// The communication zones of a zone grid as a GeoTIFF for GIS programs.
//
// Two float32 bands, the margin in dB of the zone of station 1 ("margin station
// 1") and of station 2 ("margin station 2"), one pixel per grid node: rows from
// north to south, columns from west to east, each pixel centre on its node, so
// the raster reaches half a step beyond the grid's edges. EPSG:4326
// (latitude/longitude on WGS 84). NaN is the no-data value: a zone that was not
// computed is NaN everywhere. The metadata name both stations (name, position,
// antenna height, frequency) and give the grid's side and steps. Any side of the
// grid is accepted.
//
// The file is written to a temporary file in its folder and renamed into place:
// a failure leaves an existing file whole and no partial file. Throws TavError
// naming the file and what failed. Thread-safe for different files.

#include <filesystem>

#include "base/input_data.h"
#include "core/zone_grid.h"
#include "export/computed_zones.h"

void writeCoverageGeoTiff(const std::filesystem::path& file, const TZoneGrid& grid, const TInputData& input,
                          TComputedZones zones);

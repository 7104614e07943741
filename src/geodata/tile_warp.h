#pragma once
// One tile's 1201 x 1201 sample points filled from source rasters by GDAL's
// warper. Internal to src/geodata.
//
// Sample (row, col) lies at latitude lat + 1 - row / 1200 and longitude
// lon + col / 1200, so neighbouring tiles compute their shared edges at the same
// points, from the same source pixels. GDAL sees each sample as a 3" cell
// centred on it: the extent a resampling method such as "average" or "mode"
// gathers.

#include <functional>
#include <stop_token>
#include <vector>

#include "geodata/geo_bounds.h"
#include "geodata/source_raster.h"

// Warps each source in turn onto the tile (a later source wins where it has
// data) and returns the samples row after row from the north edge; `noData`
// where no source has data. `method` names GDAL's resampling for a source
// ("bilinear", "average", "mode"). Each source is read at full resolution, or
// through the overview source_raster.h chose for it. Throws TavError naming the
// source when GDAL fails on it, or when `stop` is requested during the warp
// (GDAL asks between chunks and rows).
std::vector<double> warpTile(TTileCorner corner, const std::vector<const TSourceRaster*>& sources, GDALDataType type,
                             double noData, const std::function<const char*(const TSourceRaster&)>& method,
                             const std::stop_token& stop);

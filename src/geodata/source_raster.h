#pragma once
// A raster given to an importer, opened with GDAL and checked before any tile
// is written: it must be a raster GDAL reads, georeferenced by an affine
// transform in a known coordinate system, and hold the kind of values asked
// for. Internal to src/geodata.

#include <optional>
#include <string>
#include <vector>

#include "geodata/gdal_dataset.h"
#include "geodata/geo_bounds.h"

enum class TRasterKind { Terrain, LandCover };

struct TSourceRaster {
    std::string path;
    TDataset dataset;
    // WGS 84 degrees, the whole raster: one box, or two where it crosses the
    // antimeridian (west of it first); a raster over a pole spans all longitudes.
    std::vector<TGeoBounds> footprint;
    double pixelArcSec = 0;  // the shorter side of a pixel, arc-seconds (metres over 30.87 when projected)
    // A raster whose pixels are far finer than a 3" tile needs (below 0.1",
    // a thousand or more to a cell) is read through its first overview of at
    // least 0.1", by number as GDAL counts them; nothing for full resolution.
    std::optional<int> overview;
};

// Throws TavError naming the file when it is not a raster, has no coordinate
// system or georeferencing, has pixels of no size or coarser than a degree,
// pixels below 0.1" without an overview of at least 0.1" (a tile would read
// millions of pixels per cell), no edge point that can be placed on the Earth, lies beyond ±90° of latitude or
// spans more than 360° of longitude, or holds the wrong kind of
// values: a terrain raster of byte classes or with a colour table (land cover
// given as terrain), a land-cover raster of non-integer values; and a local
// VRT that reads raw files or remote sources (vrt_guard.h). A remote raster
// that does not answer ends with GDAL's time-out (gdal_settings.h), named.
TSourceRaster openSourceRaster(const std::string& path, TRasterKind kind);

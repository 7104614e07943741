#pragma once
// The communication zones drawn as coloured rasters (the colour scale of
// core/zone_colour_scale.h): one pixel per grid point, cells with a margin of
// 0 dB or less clear. Each pixel stands for the area within half a step of its
// grid point, so the raster reaches half a step beyond the grid's edges.
// The zone of station 2 is cut into diagonal stripes where it is shown, so
// that the zone of station 1 stays visible under it.
// GUI thread only.

#include "core/comm_zones.h"
#include "core/zone_grid.h"
#include "ui/mapview/map_image.h"

#include <QImage>

#include <optional>

// side x side pixels, ARGB32: pixel (column, row) is the cell (row, column),
// with the alpha of the colour scale or the one given for the cells in the zone.
QImage zoneRaster(const TZoneMargins& margins, TZoneStation station, std::optional<int> alpha = std::nullopt);

// The zone as a picture over the map, named after the station so that a new
// calculation replaces it.
TMapImage zoneMapImage(const TZoneGrid& grid, TZoneStation station);

// Draws the zone over the 512 x 512 height-map picture, on which grid point
// (row i, column j) of a side x side grid is pixel (j, i) * 512 / (side - 1).
// The picture's strong colours (blue water, green lowland) would turn a
// half-transparent red into purple, so the zone is less transparent there.
void drawZoneRaster(QImage& picture, const TZoneMargins& margins, TZoneStation station);

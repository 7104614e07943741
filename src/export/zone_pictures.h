#pragma once
// The pictures of a coverage KMZ, coloured as the window colours the zones
// (zone_colour_scale.h).

#include "core/comm_zones.h"
#include "core/zone_grid.h"
#include "export/computed_zones.h"
#include "export/rgba_image.h"

// One pixel per grid node, rows from north to south: the colour of the node's
// margin on the station's scale, fully transparent where the margin is 0 dB or
// less (or not a number).
TRgbaImage zonePicture(const TZoneMargins& margins, TZoneStation station);

// The legend: one row per step of the scale, thinnest margin at the bottom, a
// swatch per computed zone (station 1 left of station 2) and the step in dB
// ("10…20 dB"), dark text on a white, slightly transparent ground.
TRgbaImage zoneLegend(TComputedZones zones);

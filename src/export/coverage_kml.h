#pragma once
// The KML document of a coverage KMZ (coverage_kmz.h): a ground overlay per
// computed zone ("zone1.png", "zone2.png") whose box reaches half a grid step
// beyond the outer nodes, so that each pixel is centred on its node as in the
// GeoTIFF; a screen overlay with the legend ("legend.png") in the top-left
// corner; a placemark per station (its name; antenna height and frequency in
// the description) and the path as a line between them.

#include <string>

#include "base/input_data.h"
#include "core/zone_grid.h"
#include "export/computed_zones.h"

inline constexpr const char* kZonePictureNames[3] = {"", "zone1.png", "zone2.png"};
inline constexpr const char* kLegendPictureName = "legend.png";

std::string coverageKml(const TZoneGrid& grid, const TInputData& input, TComputedZones zones);

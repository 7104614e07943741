#pragma once
// Terrain tiles without their land-cover tile. The readers take a missing
// land-cover tile as water throughout, so every profile point on such a tile
// is a sea point and the model computes a sea path over land; this tells the
// user once per load. It changes no number.

#include <string>
#include <vector>

#include "terrain/height_map.h"

// Names of the tiles of a loaded area ("N55E037") whose terrain archive exists
// under geoDataPath and whose land-cover archive does not, south to north and
// west to east.
std::vector<std::string> tilesWithoutCover(const std::string& geoDataPath, const THeightMap& map);

// The warning for those tiles (Russian, one paragraph): which tiles, that the
// model treats them as sea, and how to build their land cover.
std::string missingCoverWarning(const std::vector<std::string>& tiles);

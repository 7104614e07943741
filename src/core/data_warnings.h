#pragma once
// The warnings about the data a link is computed on, one list that the
// window, tav-calc and tav-calc batch all give. None changes a number: the
// model computes what the data say, and the user is told what they lack.
//   - a path longer than the model is validated for (validatedPathKm);
//   - terrain tiles without their SRTM3 archive on the path and, with zones,
//     in the loaded area: the reader takes such a tile as flat sea at 0 m;
//   - terrain tiles of the loaded area without land cover (missing_cover.h);
//   - ITU maps of the folder whose values are not the ITU's exact ones
//     (itu_map_digest.h): the rounded maps of earlier versions;
//   - voids (no data) in the terrain under the path and, with zones, in the
//     loaded area (terrain/terrain_voids.h): the reader fills them with the
//     height before them, a number the data never held.
// Each warning is one Russian paragraph naming what is wrong.

#include <optional>
#include <string>
#include <vector>

#include "base/input_data.h"
#include "terrain/height_map.h"

// The warning for a path beyond the model's validated length, or nothing.
std::optional<std::string> pathLengthWarning(double lengthKm);

// Names of the tiles ("N58E011") of the loaded area, south to north and west
// to east, / of the tiles the link's path crosses, with no terrain archive
// under geoDataPath.
std::vector<std::string> areaTilesWithoutTerrain(const std::string& geoDataPath, const THeightMap& map);
std::vector<std::string> pathTilesWithoutTerrain(const std::string& geoDataPath, const TInputData& input);

// The warning for those tiles: which, that they count as sea at 0 m, and how
// to build them.
std::string missingTerrainWarning(const std::vector<std::string>& tiles);

// The warnings for the voids under a path / in the tiles of the loaded area,
// or nothing when there are none.
std::optional<std::string> pathVoidWarning(const THeightMap& map, const TInputData& input);
std::optional<std::string> areaVoidWarning(const THeightMap& map);

// The warnings in one text (a table cell, a map property), paragraph after
// paragraph.
std::string joinedWarnings(const std::vector<std::string>& warnings);

// The warnings of a loaded area alone (after "Загрузить базы").
std::vector<std::string> areaDataWarnings(const std::string& geoDataPath, const THeightMap& map);

// The warnings of the link of `input` computed on the loaded area; with
// `zones`, the missing terrain tiles of the whole area count.
std::vector<std::string> linkDataWarnings(const std::string& geoDataPath, const THeightMap& map,
                                          const TInputData& input, bool zones);

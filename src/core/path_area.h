#pragma once
// Which terrain a path needs and whether a loaded height map holds it. A path
// profile reads the mosaics at every point of its great circle; a point off
// the mosaics would be extrapolated from their edge (blank terrain), so a
// calculation checks the path against the loaded tiles first.
// The mosaics cover whole tiles: tileLatMin ... tileLatMax + 1 degrees of
// latitude and tileLonMin ... tileLonMax + 1 of longitude, in the longitude
// frame of the path's points (the first end's longitude plus the difference,
// not wrapped), as the sampler reads them.

#include <optional>
#include <string>

#include "base/input_data.h"
#include "terrain/height_map.h"
#include "terrain/path_profile.h"

// The smallest area holding every profile point of the path from `from` to
// `to`; hgtMap of it loads every tile the path crosses. Throws TavError when
// a coordinate is not a number.
TMapEdges pathArea(TGeoPoint from, TGeoPoint to);

// Whether every profile point of the path lies on the loaded mosaics (false
// before the first load).
bool pathInsideLoadedArea(const THeightMap& map, TGeoPoint from, TGeoPoint to);

// The two stations of a link as path ends.
TGeoPoint stationPoint(const TInputData& input, int station);

// What a user who loads the map's area does about a path off the loaded tiles.
inline constexpr const char* kLoadPathAreaAdvice = "Загрузите базы для области трассы.";

// Empty when the link's path lies on the loaded mosaics; otherwise the
// message (Russian) naming the station outside the loaded area, or the path
// when both stations are inside and its great circle leaves the area, ending
// with `advice` (what the caller's user can do about it).
std::optional<std::string> pathOutsideLoadedArea(const THeightMap& map, const TInputData& input,
                                                 const std::string& advice = kLoadPathAreaAdvice);

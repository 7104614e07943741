#pragma once
// One of the nine ITU maps of a GeoData folder read and checked: every value
// of its grid must lie within what the map's quantity can take
// (itu_map_files.h). A map of 1e308 or of a stray column of another quantity
// would otherwise turn into radii, rain rates and margins that are not numbers.

#include <string>

#include "climate/dig_map_value.h"
#include "climate/itu_map_files.h"

// Reads the map at `path` (only as far as its grid, see map_numbers.h).
// Throws TavError as readDigMap does, or naming the file, the value and its
// grid node (latitude and longitude) when a value lies outside the map's range.
TDigMap readItuMap(const std::string& path, const TItuMapFile& file);

#pragma once
// One ITU map of a GeoData folder read and checked: every value of its grid
// must lie within what the map's quantity can take (itu_map_files.h). A map of
// 1e308 or of a stray column of another quantity would otherwise turn into
// radii, rain rates and margins that are not numbers.

#include <string>
#include <vector>

#include "climate/dig_map_value.h"
#include "climate/itu_map_files.h"

// The values of the map at `path`, row by row as file.grid lays them out (only
// as far as its grid, see map_numbers.h). Throws TavError as readMapNumbers
// does, or naming the file, the value and its grid point (latitude and
// longitude) when a value lies outside the map's range.
std::vector<double> readItuMapValues(const std::string& path, const TItuMapFile& file);

// A map of grid nodes (TMapGrid::nodes) read and checked for bilinear look-ups.
TDigMap readItuMap(const std::string& path, const TItuMapFile& file);

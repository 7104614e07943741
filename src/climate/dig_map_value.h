#pragma once
// One value of an ITU digital map at a geographic point.
//
// A map is a latitude-longitude grid with spacing deltaDeg degrees written as
// (180/deltaDeg + 1) rows from 90 N to 90 S, each of (360/deltaDeg + 1) values
// from 0 E to 360 E (see map_numbers.h for the text form).

#include <string>
#include <vector>

// Reads the map file at `path` in full (nothing is cached) and returns its
// bilinear interpolation at (latDeg, lonDeg). Negative longitudes are taken
// 360 degrees east. At 90 S and at 360 E the last two rows / columns are used.
// deltaDeg must divide 180 (1.125 and 1.5 for the ITU maps).
// Throws TavError when the file cannot be read (see readMapNumbers) or when
// the point lies off the grid (latitude outside -90..90, longitude outside
// -360..360, or not a number). Reentrant: no state is kept between calls.
double digMapValue(const std::string& path, double deltaDeg, double latDeg, double lonDeg);

// A map read once and kept, for callers that read it at many points.
struct TDigMap {
    std::string path;  // named in errors
    double deltaDeg = 0;
    std::vector<double> values;  // row by row from 90 N, each from 0 E to 360 E
};

// Reads the whole map at `path`. Throws TavError as readMapNumbers does.
TDigMap readDigMap(const std::string& path, double deltaDeg);

// The same interpolation on a kept map; throws TavError when the point lies
// off the grid. Only reads the map: several threads may share one.
double digMapValue(const TDigMap& map, double latDeg, double lonDeg);

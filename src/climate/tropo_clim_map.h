#pragma once
// TTropoClimMap: the radio-climatic zones of troposcatter (map TropoClim of
// Recommendation ITU-R P.2001) and their look-up at the nearest cell centre.
//
// The map holds one zone code 0 ... 6 per 0.5 degree cell (0 is sea), 360 rows
// from 89.75 N to 89.75 S, each of 720 cells from 179.75 W to 179.75 E
// (itu_map_files.h). Codes are not interpolated.

#include <cstdint>
#include <string>
#include <vector>

class TTropoClimMap {
public:
    // Reads and checks the map at `path`. Throws TavError as readItuMapValues
    // does, or naming the file and the value when a code is not a whole number.
    static TTropoClimMap read(const std::string& path);

    // The zone of the cell whose centre is nearest to the point; a point on a
    // cell border takes the northern row and the western column. The
    // longitude is taken modulo 360; latitudes beyond +-90 take the polar row.
    // Expects finite coordinates.
    int zoneAt(double latDeg, double lonDeg) const;

private:
    std::vector<std::uint8_t> zones_;  // row by row from the north, each from the west
};

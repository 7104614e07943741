#pragma once
// An area in geographic degrees (WGS 84) and the one-degree tiles it covers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TGeoBounds {
    double north = 0, south = 0;  // degrees latitude, north > south
    double east = 0, west = 0;    // degrees longitude, east > west
};

// Throws TavError naming `what` (the option or file the area came from) when the
// edges are not finite, lie beyond 90 degrees of latitude or 180 of longitude,
// or enclose no area.
void requireValidBounds(const TGeoBounds& bounds, const std::string& what);

// "N,S,E,W" in degrees, as given on the command line; checked as above.
TGeoBounds parseBounds(const std::string& text, const std::string& what);

struct TTileCorner {
    std::int32_t latDeg = 0;  // south-west corner, whole degrees
    std::int32_t lonDeg = 0;
    auto operator<=>(const TTileCorner&) const = default;
};

// The tiles whose inside the area overlaps, south to north and west to east.
// An area that only grazes a tile's edge (within one 3-arc-second sample) does
// not count: tiles share their edge samples with their neighbours, so an
// SRTM-sized raster of one tile touches its eight neighbours by half a sample.
std::vector<TTileCorner> tilesOfBounds(const TGeoBounds& bounds);

// The tiles the height-map load takes for the area: from the floor of each
// edge to the floor of the opposite one, edges included (an area ending on a
// degree line takes the tile beyond it), within the tiles that exist
// (S90 ... N89, W180 ... E179). South to north, west to east.
std::vector<TTileCorner> tilesTouchedBy(const TGeoBounds& bounds);

// The area both cover, or nothing when they do not overlap.
std::optional<TGeoBounds> intersectBounds(const TGeoBounds& a, const TGeoBounds& b);

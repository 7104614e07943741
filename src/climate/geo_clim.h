#pragma once
// The climate of a link: its time percentage and the ITU map values at the
// midpoint of its two stations, with the effective Earth radii.

#include <string>
#include <vector>

#include "climate/climate_data.h"
#include "climate/dig_map_value.h"
#include "base/input_data.h"

// Computes the climate record of `input` (stations 1 and 2, availability) from
// the nine ITU maps found under geoDataPath + "ITU/..." (geoDataPath ends with
// "/"). The maps are read afresh on every call, in a fixed order
// (climate_map_cache.h keeps them between calls).
// Throws TavError naming the map when one is missing, unreadable, holds a token
// that is not a number or too few numbers, or a value outside what the map can
// hold (itu_map.h), or when the midpoint lies off the grid. The record is returned whole, so a caller that assigns the result keeps
// its previous record untouched when the call throws.
TClimateData geoClim(const TInputData& input, const std::string& geoDataPath);

// The nine maps read once, for the climate of many links (a table of links).
struct TClimateMaps {
    std::vector<TDigMap> maps;  // in the order geoClim reads them
};

// Reads the nine maps; throws TavError naming the first map that is missing,
// unreadable, malformed or holding a value outside its range.
TClimateMaps readClimateMaps(const std::string& geoDataPath);

// The same record as geoClim(input, geoDataPath) from maps read before, to the
// last bit. Only reads `maps`: several threads may share them.
TClimateData geoClim(const TInputData& input, const TClimateMaps& maps);

#pragma once
// The climate of a link: its time percentage and the ITU map values at the
// midpoint of its two stations, with the effective Earth radii.

#include <string>

#include "climate/climate_data.h"
#include "core/input_data.h"

// Computes the climate record of `input` (stations 1 and 2, availability) from
// the nine ITU maps found under geoDataPath + "ITU/..." (geoDataPath ends with
// "/"). The maps are read afresh on every call, in a fixed order.
// Throws TavError naming the map when one is missing, unreadable, holds a token
// that is not a number or too few numbers, or when the midpoint lies off the
// grid. The record is returned whole, so a caller that assigns the result keeps
// its previous record untouched when the call throws.
TClimateData geoClim(const TInputData& input, const std::string& geoDataPath);

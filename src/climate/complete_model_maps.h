#pragma once
// TCompleteModelMaps: the five ITU maps that only the complete propagation
// model reads (kCompleteModelMapFiles): the troposcatter climatic zones and the
// sporadic-E critical frequency FoEs exceeded for 0.1, 1, 10 and 50 % of time.
// GeoData folders made before the complete model lack them.
//
// Only read after reading: several threads may share one record.

#include <array>
#include <string>

#include "climate/dig_map_value.h"
#include "climate/tropo_clim_map.h"

struct TCompleteModelMaps {
    TTropoClimMap tropoClim;
    std::array<TDigMap, 4> foEs;  // FoEs, MHz, exceeded 0.1, 1, 10, 50 % of time
};

// Reads the five maps under geoDataPath (ending with "/"). Throws TavError
// naming the first map the folder lacks and the command that installs it, or
// as readItuMapValues does for a map that is unreadable, malformed or holds a
// value outside its range.
TCompleteModelMaps readCompleteModelMaps(const std::string& geoDataPath);

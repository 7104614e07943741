#pragma once
// A calculated link as GIS features: station 1 and station 2 as points, then the
// path as a line from station 1 to station 2, each with its properties.
//
// Each station carries its name ("name"), number ("station"), its input fields
// under their record names (latitude, longitude, frequencyGHz, txPowerDbm,
// antennaHeightM, antennaGainDbi, sensitivityDbm), the input fields of the link
// (season, availabilityPercent, polarisation, spectrumWidthMHz, signalBase) and
// every link result under its report name, the per-direction ones twice with
// "12" and "21" appended (marginDb12, marginDb21). The path carries a name of
// both stations, the link's input fields and results, and each non-empty
// obstacle row (obstacle3StartKm, obstacle3EndKm, obstacle3HeightM,
// obstacle3Kind). The map provider and zoom are settings of the window and are
// left out.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/input_data.h"
#include "core/link_results.h"
#include "terrain/path_profile.h"

using TPropertyValue = std::variant<double, std::int64_t, std::string>;

struct TFeatureProperty {
    std::string name;
    TPropertyValue value;
};

struct TLinkFeature {
    std::vector<TGeoPoint> vertices;  // one for a point, two for the path
    std::vector<TFeatureProperty> properties;
    std::string style;  // an OGR style string ("PEN(c:#D21414,w:3px)"), empty for none
};

std::vector<TLinkFeature> linkFeatures(const TInputData& input, const TLinkResults& results);

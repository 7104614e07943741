#pragma once
// The sites of a network: its distinct stations, a station being the same
// name at the same position, so that a tower shared by several links is one
// site. Pure function.

#include <string>
#include <vector>

#include "base/input_data.h"

struct TNetworkSite {
    std::string name;
    double latitudeDeg = 0;
    double longitudeDeg = 0;
};

// In the order they first appear (station 1 before station 2 of each link);
// null inputs (refused rows) are skipped.
std::vector<TNetworkSite> networkSites(const std::vector<const TInputData*>& inputs);

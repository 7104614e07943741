#pragma once
// The sites of a network: its distinct stations, a station being the same
// name at the same position, so that a tower shared by several links is one
// site. TNetworkSiteList gathers them link by link (not thread-safe);
// networkSites is a pure function.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/input_data.h"

struct TNetworkSite {
    std::string name;
    double latitudeDeg = 0;
    double longitudeDeg = 0;
};

// In the order they first appear (station 1 before station 2 of each link).
class TNetworkSiteList {
public:
    void add(const TInputData& link);
    const std::vector<TNetworkSite>& sites() const { return sites_; }

private:
    std::vector<TNetworkSite> sites_;
    std::set<std::tuple<std::string, double, double>> seen_;
};

// The same for links at once; null inputs (refused rows) are skipped.
std::vector<TNetworkSite> networkSites(const std::vector<const TInputData*>& inputs);

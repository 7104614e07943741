#include "core/network_sites.h"

#include <set>
#include <tuple>

std::vector<TNetworkSite> networkSites(const std::vector<const TInputData*>& inputs)
{
    std::vector<TNetworkSite> sites;
    std::set<std::tuple<std::string, double, double>> seen;
    for (const TInputData* in : inputs) {
        if (in == nullptr)
            continue;
        for (std::size_t s = 1; s <= 2; ++s)
            if (seen.emplace(in->stationName[s], in->latitude[s], in->longitude[s]).second)
                sites.push_back({in->stationName[s], in->latitude[s], in->longitude[s]});
    }
    return sites;
}

/*
 * Collects stations through a set of (name, latitude, longitude) keys: only a key's first
 * insertion appends a site, so the vector keeps the order of first appearance.
 */
#include "core/network_sites.h"

void TNetworkSiteList::add(const TInputData& in)
{
    for (std::size_t s = 1; s <= 2; ++s)
        if (seen_.emplace(in.stationName[s], in.latitude[s], in.longitude[s]).second)
            sites_.push_back({in.stationName[s], in.latitude[s], in.longitude[s]});
}

std::vector<TNetworkSite> networkSites(const std::vector<const TInputData*>& inputs)
{
    TNetworkSiteList list;
    for (const TInputData* in : inputs)
        if (in != nullptr)
            list.add(*in);
    return list.sites();
}

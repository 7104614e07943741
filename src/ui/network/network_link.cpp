#include "ui/network/network_link.h"

#include <algorithm>

std::optional<double> TNetworkLink::worseMarginDb() const
{
    if (!results)
        return std::nullopt;
    return std::min(results->marginDb[1], results->marginDb[2]);
}

std::vector<TNetworkSite> networkSites(std::span<const TNetworkLink> links)
{
    std::vector<const TInputData*> inputs;
    for (const TNetworkLink& link : links)
        inputs.push_back(link.input ? &*link.input : nullptr);
    return networkSites(inputs);
}

/*
 * Reduces a link to its worse margin and gathers the inputs of the shown links for the site list,
 * passing null for a refused row.
 */
#include "ui/network/network_link.h"

#include <algorithm>

std::optional<double> TNetworkLink::worseMarginDb() const
{
    if (!results)
        return std::nullopt;
    return std::min(results->marginDb[1], results->marginDb[2]);
}

std::vector<TNetworkSite> networkSites(std::span<const TNetworkLink> links, const TLinkShown& shown)
{
    std::vector<const TInputData*> inputs;
    for (std::size_t k = 0; k < links.size(); ++k)
        if (!shown || shown(k))
            inputs.push_back(links[k].input ? &*links[k].input : nullptr);
    return networkSites(inputs);
}

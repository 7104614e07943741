#include "ui/network/network_link.h"

#include <algorithm>

#include "core/number_format.h"
#include "propagation/all2001.h"

std::optional<double> TNetworkLink::worseMarginDb() const
{
    if (!results)
        return std::nullopt;
    return std::min(results->marginDb[1], results->marginDb[2]);
}

std::vector<std::string> TNetworkLink::warnings() const
{
    std::vector<std::string> found;
    if (results && results->pathLengthKm > validatedPathKm)
        found.push_back("трасса " + formatFixed(results->pathLengthKm, 1) + " км длиннее, чем рассчитана модель (до " +
                        formatGeneral(validatedPathKm) + " км)");
    return found;
}

std::vector<TNetworkSite> networkSites(std::span<const TNetworkLink> links)
{
    std::vector<const TInputData*> inputs;
    for (const TNetworkLink& link : links)
        inputs.push_back(link.input ? &*link.input : nullptr);
    return networkSites(inputs);
}

/*
 * Reduces a link's two receivers to the worse figure of each kind: the maximum for I/N and
 * degradation, the minimum for margin. I/N may come from one receiver alone, while the other two
 * need both computed.
 */
#include "ui/network/link_interference.h"

#include <algorithm>

bool TLinkInterference::ok() const { return receivers[0].ok && receivers[1].ok; }

std::string TLinkInterference::error() const
{
    for (const TReceiverRecord& receiver : receivers)
        if (!receiver.ok)
            return receiver.status;
    return {};
}

std::optional<double> TLinkInterference::worseIOverNDb() const
{
    std::optional<double> worse;
    // The first value found is its own starting point, so -12 and -7 give -7; starting from 0
    // would hide negative values.
    for (const TReceiverRecord& receiver : receivers)
        if (const std::optional<double> value = receiver.iOverNDb())
            worse = std::max(worse.value_or(*value), *value);
    return worse;
}

std::optional<double> TLinkInterference::worseDegradationDb() const
{
    if (!ok())
        return std::nullopt;
    return std::max(receivers[0].thresholdDegradationDb, receivers[1].thresholdDegradationDb);
}

std::optional<double> TLinkInterference::worseMarginAfterDb() const
{
    if (!ok())
        return std::nullopt;
    return std::min(*receivers[0].marginAfterInterferenceDb(), *receivers[1].marginAfterInterferenceDb());
}

/*
 * Builds the one-line message for a stopped calculation by joining a phrase about the link results
 * with an optional one about zones, or returns nothing when all that was wanted has arrived.
 */
#include "ui/window/stop_summary.h"

namespace {

QString linkPart(const TCalcDelivered& delivered)
{
    // Tested first, so a margin without a trace is still worded as no results.
    if (!delivered.trace)
        return "результаты трассы не получены";
    if (!delivered.margin)
        return "результаты трассы получены, график запаса не построен";
    return "результаты трассы и график запаса получены";
}

QString zonesPart(bool earlierZonesKept)
{
    return earlierZonesKept ? "; зоны не пересчитаны, остались прежние" : "; зоны не рассчитаны";
}

}  // namespace

std::optional<QString> stoppedCalculationLine(const TCalcDelivered& delivered, bool zonesWanted,
                                              bool earlierZonesKept)
{
    const bool zonesMissing = zonesWanted && !delivered.zones;
    if (delivered.trace && delivered.margin && !zonesMissing)
        return std::nullopt;
    return "Расчет остановлен: " + linkPart(delivered) + (zonesMissing ? zonesPart(earlierZonesKept) : QString()) +
           ".";
}

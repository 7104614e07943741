/*
 * Chooses a cell colour by walking the station's fixed table from the thinnest margin up, and
 * words a table step for the legend. Only upper edges are compared, so the steps must stay
 * ascending and each must start where the previous one ends.
 */
#include "core/zone_colour_scale.h"

#include <cmath>

#include "core/number_format.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr TZoneColourScale kStation1Scale{{
    {0, 5, {255, 170, 170, kZoneCellAlpha}},
    {5, 10, {255, 110, 110, kZoneCellAlpha}},
    {10, 20, {240, 50, 50, kZoneCellAlpha}},
    {20, 30, {200, 0, 0, kZoneCellAlpha}},
    {30, kInfinity, {140, 0, 0, kZoneCellAlpha}},
}};

constexpr TZoneColourScale kStation2Scale{{
    {0, 5, {255, 170, 255, kZoneCellAlpha}},
    {5, 10, {250, 110, 250, kZoneCellAlpha}},
    {10, 20, {235, 50, 235, kZoneCellAlpha}},
    {20, 30, {190, 0, 190, kZoneCellAlpha}},
    {30, kInfinity, {130, 0, 130, kZoneCellAlpha}},
}};

} // namespace

const TZoneColourScale& zoneColourScale(TZoneStation station)
{
    return station == TZoneStation::station1 ? kStation1Scale : kStation2Scale;
}

TRgba zoneCellColour(TZoneStation station, double marginDb)
{
    // Written as a negation so that NaN, which fails every ordered comparison, is also left clear.
    if (!(marginDb > 0))
        return {};
    for (const TZoneColourStep& step : zoneColourScale(station))
        if (marginDb <= step.toDb)
            return step.colour;
    // The infinite last edge already accepts any positive margin; this only gives the function a
    // final return.
    return zoneColourScale(station).back().colour;
}

std::string zoneStepText(const TZoneColourStep& step)
{
    if (std::isinf(step.toDb))
        return "> " + formatGeneral(step.fromDb);
    return formatGeneral(step.fromDb) + "…" + formatGeneral(step.toDb);
}

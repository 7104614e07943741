/*
 * Places features by hashing the cell that holds a point, so any two points of a cell get the same
 * site without a stored list. Slots 1 to 4 give presence, x, y and size independently.
 */
#include "app/demo/demo_sites.h"

#include <cmath>

std::optional<TDemoSite> siteAround(const TValueNoise& sites, TDemoPoint p, double cellKm, double chance)
{
    // floor, not a plain cast, keeps cells equal in width across zero: -0.5 falls in cell -1, not
    // 0.
    const auto i = static_cast<std::int64_t>(std::floor(p.xKm / cellKm));
    const auto j = static_cast<std::int64_t>(std::floor(p.yKm / cellKm));
    if (sites.cellValue(i, j, 1) >= chance)
        return std::nullopt;
    const double x = (static_cast<double>(i) + 0.25 + 0.5 * sites.cellValue(i, j, 2)) * cellKm;
    const double y = (static_cast<double>(j) + 0.25 + 0.5 * sites.cellValue(i, j, 3)) * cellKm;
    return TDemoSite{{x, y}, sites.cellValue(i, j, 4)};
}

double distanceKm(TDemoPoint a, TDemoPoint b)
{
    const double dx = a.xKm - b.xKm;
    const double dy = a.yKm - b.yKm;
    return std::sqrt(dx * dx + dy * dy);
}

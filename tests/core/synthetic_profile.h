#pragma once
// A hand-made path profile for tests that need exact geometry: flat ground at
// 0 m, no clutter, land everywhere, n intervals over lengthKm.

#include <cstddef>

#include "terrain/path_profile.h"

inline TPathProfile flatProfile(double lengthKm, int intervals)
{
    TPathProfile p;
    p.lengthKm = lengthKm;
    p.intervals = intervals;
    const auto points = static_cast<std::size_t>(intervals) + 1;
    for (auto* array : {&p.lat, &p.lon, &p.terrain, &p.vegetation, &p.buildings, &p.total, &p.totalReversed})
        array->assign(points, 0.0);
    p.cover.assign(points, 11);
    p.zone.assign(points, 4);
    p.zoneReversed.assign(points, 4);
    return p;
}

// Recomputes total and the reversed arrays from terrain, vegetation, buildings
// and zone, as the profile builder does.
inline void finishProfile(TPathProfile& p)
{
    const auto n = static_cast<std::size_t>(p.intervals);
    for (std::size_t i = 0; i <= n; ++i)
        p.total[i] = (i == 0 || i == n) ? p.terrain[i] : p.terrain[i] + p.vegetation[i] + p.buildings[i];
    for (std::size_t i = 0; i <= n; ++i) {
        p.totalReversed[i] = p.total[n - i];
        p.zoneReversed[i] = p.zone[n - i];
    }
}

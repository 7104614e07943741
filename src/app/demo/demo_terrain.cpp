#include "app/demo/demo_terrain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kValleyHalfWidthKm = 1.6;
constexpr double kRiverBelowRegionM = 38;  // how deep the rivers cut into the plain
constexpr double kLakeCellKm = 10;
constexpr double kLakeChance = 0.3;

// Hill tops are rounded off towards 300 m instead of growing further.
double capHills(double heightM)
{
    constexpr double knee = 270;
    constexpr double room = 300 - knee;
    return heightM <= knee ? heightM : knee + room * std::tanh((heightM - knee) / room);
}

double lakeRadiusKm(const TDemoSite& lake)
{
    return 0.4 + 0.7 * lake.size;  // keeps the shore inside the lake's cell
}

}  // namespace

// Broad swells of the plain, tens of kilometres across; the rivers follow them.
double TDemoTerrain::regionalLevel(TDemoPoint p) const
{
    return 200 + 60 * regional_.fractal(p.xKm / 45, p.yKm / 45, 3);
}

double TDemoTerrain::hills(TDemoPoint p, double regionalM) const
{
    return capHills(regionalM + 65 * hills_.fractal(p.xKm / 7, p.yKm / 7, 4)
                    + 2.5 * detail_.at(p.xKm / 0.5, p.yKm / 0.5));
}

// Rivers run along the zero line of a slow noise field; the field divided by its
// slope is the distance from that line.
double TDemoTerrain::riverDistanceKm(TDemoPoint p) const
{
    constexpr double scaleKm = 38;
    const TNoiseSample r = rivers_.fractalSample(p.xKm / scaleKm, p.yKm / scaleKm, 2);
    const double slopePerKm = std::sqrt(r.dx * r.dx + r.dy * r.dy) / scaleKm;
    return std::abs(r.value) / std::max(slopePerKm, 1e-6);
}

TDemoGround TDemoTerrain::withRivers(TDemoPoint p) const
{
    const double distance = riverDistanceKm(p);
    const double regionalM = regionalLevel(p);
    const double level = regionalM - kRiverBelowRegionM;
    const double halfWidthKm = 0.035 + 0.045 * (riverWidth_.at(p.xKm / 25, p.yKm / 25) + 1);
    if (distance < halfWidthKm)
        return {level, true, distance};
    // The valley floor is a flood plain a metre or two above the water; its sides
    // rise smoothly into the hills.
    const double floor = level + 1.5;
    const double rise = smoothStep(halfWidthKm, kValleyHalfWidthKm, distance);
    const double height = floor + (hills(p, regionalM) - floor) * rise;
    return {std::max(height, level + 1), false, distance};
}

// The water stands a little below the lowest point of the shore around it, so
// the lake is held in on every side.
double TDemoTerrain::lakeLevel(const TDemoSite& lake) const
{
    constexpr double diagonal = 0.70710678118654752;
    constexpr std::array<TDemoPoint, 8> directions{{
        {1, 0}, {diagonal, diagonal}, {0, 1}, {-diagonal, diagonal},
        {-1, 0}, {-diagonal, -diagonal}, {0, -1}, {diagonal, -diagonal},
    }};
    const double shoreKm = 1.5 * lakeRadiusKm(lake);
    double lowest = withRivers(lake.centre).heightM;
    for (const TDemoPoint& d : directions) {
        const TDemoPoint onShore{lake.centre.xKm + shoreKm * d.xKm, lake.centre.yKm + shoreKm * d.yKm};
        lowest = std::min(lowest, withRivers(onShore).heightM);
    }
    return lowest - 1.5;
}

TDemoGround TDemoTerrain::withLake(TDemoPoint p, const TDemoSite& lake, const TDemoGround& ground) const
{
    const double radiusKm = lakeRadiusKm(lake);
    const double reach = distanceKm(p, lake.centre) / radiusKm + 0.25 * shore_.at(p.xKm / 0.7, p.yKm / 0.7);
    // Lakes sit on the plain, clear of the river valleys.
    if (reach >= 2 || riverDistanceKm(lake.centre) < 2 * radiusKm + kValleyHalfWidthKm)
        return ground;
    const double level = lakeLevel(lake);
    if (reach < 1)
        return {level, true, ground.riverDistanceKm};
    // A strip of shore a metre above the water, then the ground rises (or dips)
    // smoothly to the surrounding land within one radius.
    const double rise = smoothStep(1.2, 2, reach);
    return {level + 1 + (ground.heightM - level - 1) * rise, false, ground.riverDistanceKm};
}

TDemoGround TDemoTerrain::at(TDemoPoint p) const
{
    const TDemoGround ground = withRivers(p);
    if (ground.water)
        return ground;
    const auto lake = siteAround(lakeSites_, p, kLakeCellKm, kLakeChance);
    return lake ? withLake(p, *lake, ground) : ground;
}

#pragma once
// The geometric half of the link analysis: path length, azimuths, elevation
// angle, and for each direction how far the worst obstacle reaches into the
// first Fresnel zone and where.

#include <span>
#include <vector>

#include "base/input_data.h"
#include "core/link_results.h"
#include "core/path_geometry.h"
#include "terrain/path_profile.h"

// Share of the first Fresnel zone (radii `fresnelM`) that the obstacle top
// (terrain, vegetation and buildings of `total`, on the curved earth) covers at
// each interior point: 0 at the lower edge of the zone, 0.5 on the line of
// sight, 1 at the upper edge; below 0 the zone is clear. Both end points are 0.
std::vector<double> fresnelOverlap(const TPathProfile& profile, const TPathGeometry& geometry,
                                   std::span<const double> fresnelM);

struct TWorstOverlap {
    double percent = 0;  // largest overlap in %, 0 when the zone is clear
    int index = 0;       // its profile point (the first of equal maxima), 0 when clear
};

TWorstOverlap worstOverlap(std::span<const double> overlap);

// An azimuth in radians as whole degrees 0 ... 360 (negative ones turned by a
// full circle first; exact halves rounded to the even neighbour).
double azimuthWholeDegrees(double azimuthRad);

// Writes pathLengthKm, azimuthDeg (given in radians, converted in place),
// elevationDeg, fresnelOverlapPercent, overlapIndex and overlapDistanceKm. The
// 1->2 overlap is at station 1's frequency and measured from station 1, the
// 2->1 overlap at station 2's frequency and measured from station 2.
void analysePath(const TPathProfile& profile, const TInputData& input, const TPathGeometry& geometry,
                 TLinkResults& results);

#pragma once
// Clear-air multipath activity of the path.
//
// Symbols:
//   dN65m     refractivity gradient of the lowest 65 m exceeded 1 % of time (climate)
//   phi       latitude of the path midpoint, degrees (climate midLat)
//   K         geoclimatic factor
//   x, eps, h distance (km), inclination or horizon angle (mrad) and height (m)
//             of one clear-air path section
//   Pw        notional fading percentage of the section, %
//   C0        correction for latitude, distance and inclination, dB (at most 10.8)
//   Qm        multipath activity of the section, %
//   Q0ca      notional time percentage of multipath activity of the path, %
//   d, epsp, hlo   path length (km), inclination (mrad), lower antenna altitude (m)
//   dlt, dlr, thetat, thetar, ilt, ilr  horizon distances, angles and indices

#include "climate/climate_data.h"
#include "propagation/p2001_context.h"

// Qm(x, eps, h), %: the multipath activity of one section of x km, inclination
// or horizon angle eps (mrad) and height h (m), at frequency f (GHz).
double multipathActivity(const TClimateData& climate, double f, double x, double eps, double h);

// Writes Q0ca: the whole path when line-of-sight, else the worse of the two
// terminal-to-horizon sections (ilr as left by the diffraction loss).
void clearAirPrep(TP2001Context& c, const TClimateData& climate);

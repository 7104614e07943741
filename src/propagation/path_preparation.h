#pragma once
// Path preparation of the P.2001 model: the geometry that every loss mechanism
// reads, written into the context in this order.
//
// Symbols (km, m above sea, mrad unless stated):
//   d          path length, dist[n-1]
//   hmid       profile height at the path middle, m
//   omega      fraction of the path over sea (zone code 1)
//   hts, hrs   antenna altitudes at the transmitter and the receiver, m
//   hhi, hlo   the higher and the lower of hts and hrs, m
//   epsp       path inclination (hhi - hlo) / d, m/km = mrad
//   lambda     wavelength, m
//   los        line-of-sight for the median effective Earth radius ae
//   ilt, ilr   profile indices of the transmitter and receiver horizons (ilr
//              also kept as ilrHorizon, as diffraction may replace it)
//   dlt, dlr   distances from each terminal to its horizon, km
//   thetat, thetar  horizon elevation angles, mrad
//   hst, hsr   least-squares smooth surface at the two ends, m
//   hte, hre   antenna heights above the smooth surface lowered under the
//              main obstruction, m (used by diffraction)

#include "climate/climate_data.h"
#include "propagation/p2001_context.h"

// Fills n, d, f, lambda, hg1, hg2, hmid, omega, hts, hrs, hhi, hlo, epsp, the
// horizons, hst, hsr, hte and hre from the profile already held by the context.
// Expects n >= 3 and 0 = dist[0] < dist[1] < ... (all2001 checks this).
void preparePath(TP2001Context& c, const TClimateData& climate, double f, double hg1, double hg2);

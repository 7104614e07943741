#pragma once
// Preparation of the precipitation fading: probability of rain and the
// rain-rate distribution, specific attenuation of rain (coefficients of
// Recommendation ITU-R P.838-3), path-length reduction, and the rain-height
// buckets with the path-averaged melting-layer multiplier of each.
//
// Symbols:
//   hR            mean rain height, m above sea
//   pr6           probability of rain in 6 hours, % (climate)
//   mt            mean annual rainfall, mm; Mc, Ms its convective and stratiform parts
//   betaRain      convective fraction (climate)
//   Prain         probability of rain on the path, %
//   b1, c1        parameters of the rain-rate distribution
//   Qtran         time percentage of the transition of that distribution, %
//   tau           polarisation tilt, rad; theta path inclination, rad
//   kH, kV, alphaH, alphaV  specific-attenuation coefficients for H and V
//   k, alpha      the same for the polarisation and inclination of the path
//   drain, drmin  path length used for rain, and its value of at least 1 km, km
//   Kmod, alphamod  coefficient and exponent of the path-reduced attenuation
//   hrain         rain height of one level, m; dh = height - hrain, m
//   Gamma(dh)     melting-layer attenuation multiplier
//   G[k], P[k]    path-averaged multiplier and probability of bucket k
//   Rwvr, Fwvr    argument and weight of the rain-time water-vapour excess

#include "climate/climate_data.h"
#include "propagation/p2001_context.h"
#include "propagation/p2001_result.h"

// Melting-layer multiplier Gamma at dh metres below the rain height (-1200..0).
double meltingGamma(double dh);

// hlo, hhi: the lower and the higher antenna altitude, m; the path is c.d km
// long (0 is taken as a level path), at c.f GHz with polarisation c.pol, and
// climate.p is the time percentage of the rain-time water-vapour weight. Writes the rain
// fields of the context and rainVapourWeight (Fwvr) of the result. A path is
// free of rain when pr6 or the stratiform rainfall Ms is 0 (Prain would be 0),
// or when the highest rain level lies below the lower antenna.
void rainPrep(TP2001Context& c, const TClimateData& climate, double hlo, double hhi, TP2001Result& result);

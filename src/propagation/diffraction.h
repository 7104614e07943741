#pragma once
// Diffraction loss of the path: Bullington construction on the real profile
// (Lbulla) and on a smooth profile without terrain (Lbulls), combined with the
// spherical-earth loss over a mixed land/sea surface (Ldsph):
//   Ld = Lbulla + max(Ldsph - Lbulls, 0).
//
// Symbols (km, m, dB):
//   ap, cp     effective Earth radius for p % (km) and its curvature (1/km)
//   hte, hre   antenna heights above the modified smooth surface, m
//   nu         knife-edge diffraction parameter; J(nu) its loss, dB
//   Stim, Srim greatest slopes from the transmitter / receiver to the profile, m/km
//   Str        slope of the direct ray, m/km
//   dbp        distance of the Bullington point from the transmitter, km
//   Luc        knife-edge loss at the Bullington point, dB
//   dlos       marginal line-of-sight distance over the smooth Earth, km
//   hse, hreq  clearance of the smooth Earth and the clearance it needs, m
//   aem        effective radius that just grazes the smooth Earth, km
//   adft       effective Earth radius for the first-term loss, km
//   epsr, sigma  relative permittivity and conductivity (S/m) of the surface
//   K, beta    surface admittance factor and its polarisation correction
//   X, Y, Bt, Br  normalised distance and terminal heights; Fx, G(B) their terms
//   Ldft       first-term spherical-earth loss, dB

#include "climate/climate_data.h"
#include "propagation/p2001_context.h"

// J(nu), dB: 0 for nu <= -0.78.
double knifeEdgeLoss(double nu);

// First-term spherical-earth loss for one kind of surface; reads d and pol.
double sphFirstTerm(const TP2001Context& c, double adft, double f, double epsr, double sigma,
                    double hte, double hre);

// Ld, dB. On a path whose real profile is obstructed (Str <= Stim) it replaces
// ilr with the index of the receiver-side Bullington maximum.
double diffLoss(TP2001Context& c, const TClimateData& climate, double ap, double hte, double hre);

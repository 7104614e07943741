#pragma once
// The horizon and smooth-surface quantities the further sub-models of the
// complete P.2001 model need beyond those of sub-model 1 (Recommendation
// ITU-R P.2001, Sections 3.5, 3.7 and 3.8).
//
// Symbols (km, m above sea, mrad unless stated):
//   d                  path length
//   thetat, thetar     horizon elevation angles; thetatpos, thetarpos the same, at least 0
//   ae                 median effective Earth radius, km
//   thetae             path length as the angle at the centre of the effective Earth, rad
//   hstip, hsrip       least-squares smooth surface at the terminals (sub-model 1's hst, hsr)
//   hstipa, hsripa     the same, no higher than the ground at the terminals
//   mses               slope of that smooth surface, m/km
//   hts, hrs           antenna altitudes
//   htea, hrea         antenna heights above it (anomalous propagation)
//   ilt, ilr           profile indices of the horizons (the horizon step's)
//   hm                 terrain roughness: greatest height above the smooth surface between the horizons

#include <span>

struct TPathExtras {
    double thetatpos = 0, thetarpos = 0;  // (3.7.11a,b)
    double thetae = 0;                    // (3.5.4), rad
    double hstipa = 0, hsripa = 0;        // (3.8.4a,b)
    double mses = 0;                      // (3.8.5)
    double htea = 0, hrea = 0;            // (3.8.6a,b)
    double hm = 0;                        // (3.8.7)
};

struct TPathExtrasInput {
    std::span<const double> dist, hgt;  // the profile, km and m
    double thetat = 0, thetar = 0, ae = 0;
    double hstip = 0, hsrip = 0, hts = 0, hrs = 0;
    int ilt = 0, ilr = 0;
};

TPathExtras pathExtras(const TPathExtrasInput& in);

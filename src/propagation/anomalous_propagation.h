#pragma once
// Anomalous propagation (ducting and layer reflection): the basic transmission
// loss Lbm2 not exceeded for p % of time, ITU-R P.2001-4 Attachment D and (4.2.1).
//
// Symbols (distances km, heights m, angles mrad, losses dB, percentages %):
//   f            frequency, GHz
//   d            path length
//   dtm, dlm     longest continuous land (coastal or inland) / inland section
//   tau, mu1, mu4, beta0   terms of the point incidence beta0 of anomalous
//                propagation at the path centre, %
//   phimn        latitude of the great-circle midpoint of the path, degrees
//   thetat, thetar   horizon elevation angles; dlt, dlr horizon distances
//   gt, gr       horizon-angle corrections; thetast, thetasr the corrected angles
//   Ast, Asr     site-shielding losses
//   dct, dcr     distances from the terminals to the sea, along the path
//   omega        fraction of the path over sea
//   hts, hrs     antenna altitudes above sea
//   Act, Acr     over-sea surface-duct coupling corrections
//   Alf          low-frequency correction
//   Aac          total coupling loss between the antennas and the anomalous structure
//   ae           median effective Earth radius
//   gammad       specific angular attenuation, dB/mrad
//   thetaat, thetaar, thetaa   adjusted horizon angles and path angular distance
//   Aad          angular-distance loss
//   dar          distance between the horizons, at most 40 km
//   hm           terrain roughness between the horizons
//   mu3, mu2     terrain-roughness and path-geometry factors; alpha the exponent of mu2
//   htea, hrea   effective antenna heights above the smooth surface for ducting
//   betaduct     time percentage of anomalous propagation on this path, %
//   Gamma        exponent of the time dependence
//   p, q         time percentage not exceeded (Tpcp) and its complement (Tpcq)
//   Aat          time-dependent loss (grows like 50/q as q falls: about 5e4 dB at q = 0.001)
//   Lba          Aac + Aad + Aat
//   Agsur        gaseous absorption of the surface path (sub-model 1)
//   Lbm2         Lba + Agsur
//
// Pure functions of their arguments; no maps are read.

#include <cstdint>
#include <span>

struct TAnomalousInput {
    double f = 0;  // GHz
    double d = 0;  // km
    // The profile: distances from the transmitter (km) and zone codes
    // (1 sea, 3 coastal land, 4 inland; any other code counts as inland).
    std::span<const double> dist;
    std::span<const std::uint8_t> zone;
    double omega = 0;               // fraction of the path over sea
    double hts = 0, hrs = 0;        // antenna altitudes, m
    double htea = 0, hrea = 0;      // effective antenna heights for ducting, m (> 0)
    double hm = 0;                  // terrain roughness, m
    double thetat = 0, thetar = 0;  // horizon elevation angles, mrad
    double dlt = 0, dlr = 0;        // horizon distances, km
    double ae = 0;                  // median effective Earth radius, km
    double phimn = 0;               // great-circle midpoint latitude, degrees
    double p = 0, q = 0;            // Tpcp and Tpcq, %
    double Agsur = 0;               // gaseous absorption, dB
};

struct TAnomalousResult {
    double dtm = 0, dlm = 0;                       // km (D.1)
    double tau = 0, mu1 = 0, mu4 = 0, beta0 = 0;   // (D.2); beta0 in %
    double Ast = 0, Asr = 0;                       // dB (D.3)
    double dct = 0, dcr = 0;                       // km (D.4.1)
    double Act = 0, Acr = 0;                       // dB (D.4)
    double Alf = 0;                                // dB (D.5.2)
    double Aac = 0;                                // dB (D.5.1)
    double gammad = 0, thetaa = 0, Aad = 0;        // dB/mrad, mrad, dB (D.6)
    double dar = 0, mu3 = 0, alpha = 0, mu2 = 0;   // (D.7.1-4)
    double betaduct = 0;                           // % (D.7.5)
    double Gamma = 0, Aat = 0;                     // (D.7.6-7)
    double Lba = 0;                                // dB (D.8.1)
    double Lbm2 = 0;                               // dB (4.2.1)
};

// The longest continuous sections of the profile of land (codes other than 1)
// and of inland (codes other than 1 and 3): each end of a section that is not
// a terminal reaches half way to the neighbouring point (D.1). 0 when none.
struct TLandSections {
    double dtm = 0, dlm = 0;
};
TLandSections longestLandSections(std::span<const double> dist, std::span<const std::uint8_t> zone);

// Distances from the transmitter and from the receiver to the first sea
// point along the path, measured to the middle of the interval where the sea
// starts; 0 at a terminal on the sea, d on a path without sea (D.4.1).
struct TSeaDistances {
    double dct = 0, dcr = 0;
};
TSeaDistances distancesToSea(std::span<const double> dist, std::span<const std::uint8_t> zone);

// Lbm2 with every intermediate.
TAnomalousResult anomalousPropagation(const TAnomalousInput& in);

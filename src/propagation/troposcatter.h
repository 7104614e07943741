#pragma once
// Sub-model 3 of the complete P.2001 model: troposcatter, the basic
// transmission loss Lbm3 not exceeded for p % of time (Recommendation ITU-R
// P.2001, Attachment E and Section 4.3).
//
// Symbols (km, m above sea, mrad, GHz, dB, % unless stated):
//   z            climatic zone (TropoClim): 0 sea, 1 ... 6; zcv, zt, zr at the
//                common volume and at the terminals
//   M, gamma     the zone's meteorological parameter (dB) and atmospheric structure parameter (1/km)
//   theta        scatter angle; after the 1e-6 limit (for Ldist only) thetas
//   thetae       path length as an angle at the Earth's centre, rad
//   H, htrop     height of the ray crossing and of the lowest scatter point, km
//   LN           loss term of H and htrop
//   ds           scatter distance, km
//   Y90          conversion term of the 90 % loss
//   C, Yp        conversion factor for p and the loss term for p
//   Ldist, Lfreq, Lcoup  distance, frequency and aperture-to-medium coupling terms
//   Gt, Gr       antenna gains, dBi
//   Lbfs         free-space loss of sub-model 1, the least Lbs can be
//   Lbs          troposcatter loss
//   A2           fade of the troposcatter path (troposcatter_fading.h)
//   Ags, Aws, Awrs  gases on its segments (troposcatter_gases.h)
//   Lbm3         Lbs + A2 + 0.5 (Fwvrt + Fwvrr)(Awrs - Aws) + Ags

#include <string_view>

#include "propagation/troposcatter_fading.h"
#include "propagation/troposcatter_gases.h"
#include "propagation/troposcatter_segments.h"

// The zone of the common volume, or over sea (0) the lower of the terminals'
// land zones (E.2).
int troposcatterZone(int zcv, int zt, int zr);

struct TTroposcatterInput {
    double f = 0, d = 0;
    std::string_view pol;  // "V" vertical, anything else horizontal
    double p = 0, q = 0;   // Tpcp, Tpcq
    double thetat = 0, thetar = 0, thetatpos = 0, thetarpos = 0, thetae = 0, ae = 0;
    double hts = 0, hrs = 0;
    double hgtTx = 0, hgtRx = 0;  // ground heights at the terminals (h_0, h_n-1)
    double Gt = 0, Gr = 0;
    double Lbfs = 0;
    int z = 0;
    TTroposcatterSegments segments;
    TRainClimate rainT, rainR;        // at the midpoints of the two segments
    double rhoSurTx = 0, rhoSurRx = 0;  // at the terminals
};

struct TTroposcatterResult {
    double theta = 0, thetas = 0;
    double LN = 0, Y90 = 0, C = 0, Yp = 0;
    double Ldist = 0, Lfreq = 0, Lcoup = 0;
    double Lbs = 0;
    TTroposcatterFading fading;
    TTroposcatterGases gases;
    double Lbm3 = 0;
};

TTroposcatterResult troposcatter(const TTroposcatterInput& in);

#pragma once
// complete2001: the basic transmission loss Lb not exceeded for Tpc % of an
// average year after the complete model of Recommendation ITU-R P.2001:
//   sub-model 1  propagation close to the great-circle path, exactly as all2001
//                computes it (with all its rules);
//   sub-model 2  anomalous propagation: ducting and layer reflection (Att. D);
//   sub-model 3  troposcatter (Att. E), with rain fading and gaseous absorption
//                on the two segments between the terminals and the common volume;
//   sub-model 4  sporadic-E, one and two hops (Att. G);
// combined by (5.1.1) and (5.2.1). Sub-model 1 alone serves the link budget
// (the wanted signal at the link's availability); the complete model serves
// interference and small time percentages beyond the horizon, where the other
// three can give far lower losses.
//
// Time percentage: Tpc is the availability the climate record was made for
// (geoClim): climate.availAdj is Tpcp (3.1.1), climate.p is Tpcq (3.1.2).
// Tpc must lie strictly between 0 and 100 (the program keeps 0.001 ... 99.999).
//
// Symbols (dB unless stated):
//   Lbm1 ... Lbm4  losses of the four sub-models
//   Lbm12          sub-models 1 and 2 combined (5.1.1)
//   Lba            anomalous-propagation loss; Aac, Aad, Aat its coupling,
//                  angular-distance and time-dependent parts
//   Lbs            troposcatter loss; Ztropo the climatic zone (0 sea ... 6);
//                  A2 the troposcatter fade; Ags the gases on its segments
//   Lbe            sporadic-E loss; Foes1, Foes2 the critical frequencies of the
//                  one-hop and two-hop paths, MHz; Lbes1, Lbes2 the hop losses
//
// Losses can be very large (sporadic-E at 50 GHz: about 1e10 dB; anomalous
// propagation at 99.999 %: about 5e4 dB) or +inf (a hop blocked by its horizon);
// Lb is always finite for accepted input.
//
// Thread-safety: one workspace per thread; the climate record and the maps may be
// shared by all threads.

#include <cstdint>
#include <span>
#include <string_view>

#include "climate/climate_data.h"
#include "propagation/fade_distribution.h"
#include "propagation/great_circle_points.h"
#include "propagation/p2001_context.h"
#include "propagation/p2001_result.h"
#include "propagation/anomalous_propagation.h"
#include "propagation/path_extras.h"
#include "propagation/point_climate.h"
#include "propagation/sporadic_e.h"
#include "propagation/troposcatter.h"
#include "propagation/troposcatter_segments.h"

// What the complete model needs beyond sub-model 1.
struct TCompleteEnds {
    TLatLon tx, rx;          // profile point 0 and the last point, degrees
    double Gt = 0, Gr = 0;   // antenna gains towards the other end (or its horizon), dBi
};

struct TComplete2001Result {
    double Lb = 0;
    double Lbm1 = 0, Lbm2 = 0, Lbm3 = 0, Lbm4 = 0, Lbm12 = 0;
    double Tpcp = 0, Tpcq = 0;  // %

    // Sub-model 2.
    double Lba = 0, Aac = 0, Aad = 0, Aat = 0;
    // Sub-model 3.
    double Lbs = 0, A2 = 0, Ags = 0;
    int Ztropo = 0;
    // Sub-model 4.
    double Lbe = 0, Foes1 = 0, Foes2 = 0, Lbes1 = 0, Lbes2 = 0;

    TP2001Result subModel1;  // basicLossDb is Lbm1
};

// The quantities of sub-model 1 that the other sub-models reuse, as all2001
// computes them (with its rules), or as another implementation gives them.
struct TSubModel1Values {
    double d = 0, f = 0;             // km, GHz
    std::string_view pol;            // "V" vertical, anything else horizontal
    double hts = 0, hrs = 0;         // antenna altitudes, m
    double ae = 0;                   // median effective Earth radius, km
    double thetat = 0, thetar = 0;   // horizon elevation angles, mrad
    double dlt = 0, dlr = 0;         // horizon distances, km
    int ilt = 0, ilr = 0;            // profile indices of the horizons, as the horizon step found them
    double hstip = 0, hsrip = 0;     // least-squares smooth surface at the terminals, m
    double omega = 0;                // fraction of the path over sea
    double Agsur = 0;                // gases of the surface path, dB
    double Lbfs = 0;                 // free space, dB
    double Lbm1 = 0;                 // dB
    double Tpcp = 0, Tpcq = 0;       // %
};

TSubModel1Values subModel1Values(const TP2001Context& c, const TP2001Result& r, const TClimateData& climate);

// The geometry of the further sub-models (Sections 3.5, 3.7 to 3.9 and Attachment H).
struct TCompletePath {
    double Bt2rDeg = 0, Dgc = 0;          // bearing at the transmitter, degrees; great-circle length, km
    TLatLon mid, quarter1, quarter3;      // points at d/2, d/4, 3d/4
    TPathExtras extras;
    TTroposcatterSegments segments;
    int zcv = 0, zt = 0, zr = 0;          // TropoClim at the common volume and at the terminals
};

// Every step of the further sub-models, and the combination.
struct TCompleteSubModels {
    TCompletePath path;
    TAnomalousResult anomalous;
    TTroposcatterResult troposcatter;
    TSporadicEResult sporadicE;
    int Ztropo = 0;                       // climatic zone of the troposcatter (E.2)
    double Lbm12 = 0, Lb = 0;
};

// Sub-models 2, 3 and 4 and the combination from the values of sub-model 1 on
// the profile (dist km, hgt m, zone codes 1 sea, 3 coastal land, 4 inland)
// whose point 0 is ends.tx. Expects the input all2001 accepts and its values.
TCompleteSubModels completeSubModels(const TSubModel1Values& m1, std::span<const double> dist,
                                     std::span<const double> hgt, std::span<const std::uint8_t> zone,
                                     const TCompleteEnds& ends, const TP2001Maps& maps);

// Inputs as all2001's (all2001.h), and throws TavError as it does; in
// addition throws TavError naming a terminal coordinate that is not a
// latitude (-90 ... 90) or a longitude (-360 ... 360), or a gain outside
// -100 ... 100 dBi.
TComplete2001Result complete2001(const TClimateData& climate, const TP2001Maps& maps, std::span<const double> dist,
                                 std::span<const double> hgt, std::span<const std::uint8_t> zone, double f,
                                 double hg1, double hg2, std::string_view pol, const TCompleteEnds& ends,
                                 TP2001Workspace& work);

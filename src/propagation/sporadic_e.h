#pragma once
// Sporadic-E: the basic transmission loss Lbm4 not exceeded for p % of time by
// reflection from sporadic-E layers, one hop and two hops, ITU-R P.2001-4
// Attachment G and (4.4.1).
//
// Symbols (distances km, angles mrad unless stated, losses dB):
//   f              frequency, GHz
//   d              path length
//   ae             median effective Earth radius
//   hes            height of the sporadic-E layer, 120 km
//   thetat, thetar horizon elevation angles (not limited to positive values)
//   dlt, dlr       horizon distances
//   Foes1, Foes2   critical frequency of the layer exceeded for 100 - p % of
//                  time, MHz: at the path midpoint (one hop) and the lower of
//                  the values at the quarter points (two hops)
//   GAM1, GAM2     ionospheric loss of the one- and two-hop path
//   l1, l2         slant path length; Lbfs1, Lbfs2 its free-space loss
//   alpha          half the angle at the Earth's centre of one hop, rad
//   epsr1, epsr2   elevation of the ray leaving a terminal, rad
//   delta          angle between a terminal's horizon and the ray, rad
//   nu             knife-edge parameter of the horizon; Lp = J(nu) its loss
//                  (Lp1t, Lp1r one hop; Lp2t, Lp2r two hops)
//   Lbes1, Lbes2   loss of the one- and two-hop path; Lbe the two combined
//   Lbm4           Lbe
//
// Losses are large at high frequencies (about 1e10 dB at 50 GHz) and +inf for
// a hop whose horizon stands at 1570.8 mrad or more (the hop is blocked);
// Lbm4 is +inf only when both hops are blocked.
//
// Pure functions of their arguments; no maps are read.

struct TSporadicEInput {
    double f = 0;                   // GHz
    double d = 0;                   // km
    double thetat = 0, thetar = 0;  // horizon elevation angles, mrad
    double dlt = 0, dlr = 0;        // horizon distances, km
    double ae = 0;                  // median effective Earth radius, km
    double Foes1 = 0;               // FoEs at the midpoint, MHz (> 0)
    double Foes2 = 0;               // the lower FoEs of the two quarter points, MHz (> 0)
};

struct TSporadicEResult {
    double Foes1 = 0, Foes2 = 0;            // MHz, as given
    double GAM1 = 0, Lbfs1 = 0;             // (G.2.1), (G.2.3)
    double Lp1t = 0, Lp1r = 0;              // (G.2.7)
    double Lbes1 = 0;                       // (G.2.8)
    double GAM2 = 0, Lbfs2 = 0;             // (G.3.1), (G.3.3)
    double Lp2t = 0, Lp2r = 0;              // (G.3.7)
    double Lbes2 = 0;                       // (G.3.8)
    double Lbe = 0;                         // (G.4.1)
    double Lbm4 = 0;                        // (4.4.1)
};

// The one- and two-hop losses combined: the lower alone when the other is 20
// dB or more above it, else their power sum (G.4.1), without underflow for
// losses of any size; +inf when both are.
double combinedHopLoss(double Lbes1, double Lbes2);

TSporadicEResult sporadicE(const TSporadicEInput& in);

#pragma once
// ITU-R F.699-8: the reference radiation pattern of a line-of-sight fixed
// wireless antenna (100 MHz to 86 GHz), used where the maker's pattern is not
// known. The pattern is symmetric about boresight; the antenna size follows
// from its gain.
//
//   Gmax    boresight gain, dBi
//   D/λ     antenna diameter in wavelengths: 20 log(D/λ) = Gmax - 7.7
//   φ       angle off boresight, degrees, 0..180
//   G1      gain of the first side lobe: 2 + 15 log(D/λ), dBi
//   φm      end of the main lobe: (20 λ/D) sqrt(Gmax - G1), degrees
//   φr      start of the far side lobes for D/λ > 100: 15.85 (D/λ)^-0.6, degrees
//
//   D/λ > 100                                D/λ <= 100
//   0 <= φ < φm    Gmax - 2.5e-3 (D/λ φ)^2     0 <= φ < φm         the same
//   φm <= φ < φr   G1                          φm <= φ < 100 λ/D   G1
//   φr <= φ < 48   32 - 25 log φ               100 λ/D <= φ < 48   52 - 10 log(D/λ) - 25 log φ
//   48 <= φ <= 180 -10                         48 <= φ <= 180      10 - 10 log(D/λ)

#include "antenna/pattern_cuts.h"

struct TF699Antenna {
    double gMaxDbi = 0;
    double dOverLambda = 0;
};

// The antenna of boresight gain `gMaxDbi`. Throws TavError when the gain is too
// small for a dish-like antenna (D/λ <= 1, Gmax <= 7.7 dBi) or not finite.
TF699Antenna f699Antenna(double gMaxDbi);

// G(φ), dBi, at `offAxisDeg` (its magnitude, folded into 0..180).
double f699GainDbi(const TF699Antenna& antenna, double offAxisDeg);

// Gmax - G(φ): the attenuation relative to boresight, dB.
double f699AttenuationDb(const TF699Antenna& antenna, double offAxisDeg);

// Both cuts at whole degrees, for drawing.
TPatternCuts f699Cuts(const TF699Antenna& antenna);

#pragma once
// The lowest basic transmission loss the complete P.2001 model
// (propagation/complete2001.h) can give on a path, from what is known before
// the path's profile is made: its length d, the frequency f, the time
// percentage Tpc and the latitudes of its ends. The interference calculation
// leaves out a pair whose interference, computed with this loss, is already
// negligible.
//
// The bound, term by term (p = Tpcp, q = Tpcq, Lfs = 92.4 + 20 log f + 20 log d):
//   Lbm1 >= Lfs + Amin(q): diffraction, gases and the rain-time vapour term
//          are never negative; Amin is the deepest enhancement the fade
//          distribution can give at q for any multipath activity Q0ca from
//          1e-9 % up to the path's largest (1e9 % when not known), found once
//          per q on the model's own exceedance function over Q0ca in steps of
//          0.1 decade (the deepest of every step up to the largest), less
//          0.1 dB for the search's step;
//   Lbm2 >= 102.45 + 20 log(f (dlt + dlr)) - 12 + min(0, -12 + (1.2 + 0.0037 d)
//          log10(p / beta_max)) + 50 / q, with dlt + dlr at least two profile
//          steps (or d) unless the profile bounds it, the coupling corrections Act, Acr at least -6 dB each,
//          Alf, Ast, Asr, Aad and the gases never negative, and beta_duct at
//          most 10^(1.67 - 0.015 |phi|) % (4.17 % beyond 70 degrees) with phi
//          the lowest latitude the path's centre can have;
//   Lbm3 >= Lfs - 0.005: the troposcatter loss is floored at free space and its
//          fade A2 is at least -0.005 dB;
//   Lbm4 >= Lfs: both sporadic-E slant paths are longer than d (for d up to
//          2000 km) and the ionospheric and diffraction terms are never negative;
//   Lb   >= min(Lbm1 ... Lbm4) - 10 log10 2 - 5 log10 3 (the two combinations).
// Near-line-of-sight paths whose horizons lie one step from the antennas can
// make sub-model 2 fall far below free space, which is why the bound grows
// with 20 log10(d / 0.2 km).
//
// Thread-safe: the enhancement table is built once per percentage under a lock.

#include <optional>
#include <span>

#include "climate/climate_data.h"

// The largest path length the bound holds for, km.
inline constexpr double kLossBoundMaxPathKm = 2000;

struct TLossBoundPath {
    double lengthKm = 0;
    double frequencyGHz = 0;
    double timePercent = 0;        // Tpc, 0.001 ... 99.999
    double lowestLatitudeDeg = 0;  // |latitude| the path's centre cannot go below
    // Known once the profile is made (profiledBound):
    std::optional<double> horizonSumKm;      // dlt + dlr is at least this
    std::optional<double> largestMultipath;  // Q0ca is at most this, %
};

double completeLossLowerBoundDb(const TLossBoundPath& path);

// The profile's own bounds of the path: dlt + dlr at least the distances of
// the points within 1e-6 mrad of the largest horizon angle from either end
// (min(d, ...): a line-of-sight path has d), so that rounding, or a profile
// with interpolated points (heights within 1e-9 m), cannot pick a nearer
// point than the model does; Q0ca at most the multipath activity of
// the whole path at no inclination and the profile's lowest height.
// dist, hgt as the model takes them; hts, hrs the antenna altitudes.
void addProfileBounds(TLossBoundPath& path, std::span<const double> dist, std::span<const double> hgt, double hts,
                      double hrs, const TClimateData& climate);

// The lowest |latitude| of the centre of the great circle between two points:
// the smaller of the two when they lie in one hemisphere, else 0.
double lowestCentreLatitudeDeg(double latitude1Deg, double latitude2Deg);

#pragma once
// The margin chart: how the fade margin of each direction would change if the
// receiver were moved along the path towards the transmitter. For every
// profile point j from the tenth on, the model is evaluated on the leading
// points 0 ... j of the profile (the receiving antenna at its own height above
// point j); the margin is the direction's potential minus that basic
// transmission loss and minus the antennas' loss off boresight of the whole
// link (results.antennaLossDb). Points 0 ... 9 repeat the value at point 10.
//
//   Chart2LineSeries1  1->2, (i * L / n, margin12[i]) for i = 0 ... n
//   Chart2LineSeries2  2->1, (distance of reversed point i from station 1,
//                      margin21[i]) for i = 0 ... n: it runs from right to left
//
// The heights are `total` and `totalReversed` as the profile holds them; in
// the calculation the link budget has taken the vegetation away before. A
// path of fewer than 10 intervals gives two empty series.
//
// The cuts are evaluated in parallel (oneTBB, in the caller's task arena), each
// worker with a model workspace of its own; every cut writes its own point, so
// the curves do not depend on the number of threads.

#include <optional>
#include <vector>

#include "climate/climate_data.h"
#include "core/calc_control.h"
#include "core/chart_series.h"
#include "base/input_data.h"
#include "core/link_results.h"
#include "terrain/path_profile.h"

inline constexpr int kFirstMarginCut = 10;

// The two series, or nullopt when a stop was requested (progress stage
// marginChart, total 2 * (n - 9) evaluations). Throws TavError from the model.
std::optional<std::vector<TChartSeries>> marginCurves(const TPathProfile& profile, const TInputData& input,
                                                      const TLinkResults& results, const TClimateData& climate,
                                                      const TCalcControl& control);

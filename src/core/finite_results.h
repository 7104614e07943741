#pragma once
// The last guard before a calculation is written: a result that is not a
// number (NaN or infinity, from input the checks before let through) is
// refused, so no report, JSON or export says "null" or "nan" with exit
// status 0.

#include <vector>

#include "core/chart_series.h"
#include "core/link_results.h"

// Throws TavError naming the first result that is not finite and its direction.
void requireFiniteResults(const TLinkResults& results, const std::vector<TChartSeries>& marginSeries);

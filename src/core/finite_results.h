#pragma once
// The last guard before a calculation is written: a result that is not a
// number (NaN or infinity, from input the checks before let through) is
// refused, so no report, JSON, zone file or coverage raster says "null",
// "nan" or "-inf" with exit status 0.

#include <vector>

#include "core/chart_series.h"
#include "core/link_results.h"
#include "core/zone_grid.h"

// Throws TavError naming the first result that is not finite and its direction.
void requireFiniteResults(const TLinkResults& results, const std::vector<TChartSeries>& marginSeries);

// Whether every margin of the computed zones (zone1: margin1, zone2: margin2) is finite.
bool finiteZoneMargins(const TZoneGrid& grid, bool zone1, bool zone2);

// Throws TavError naming the first computed zone with a margin that is not finite.
void requireFiniteZones(const TZoneGrid& grid, bool zone1, bool zone2);

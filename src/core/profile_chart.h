#pragma once
// The eleven series of the profile chart, all against the distance from
// station 1 in km, heights in metres above sea on the curved earth:
//   hgtSeries    ground (terrain + earth bulge)
//   fh1Series    lower edge of the first Fresnel zone at station 1's frequency
//   fh2Series    its upper edge
//   fl1Series    lower edge of the zone at station 2's frequency
//   fl2Series    its upper edge
//   h1antSeries  mast of station 1 (two points)
//   h2antSeries  mast of station 2 (two points)
//   hLOSSeries   line of sight between the antennas (two points)
//   hlcSeries    top of the vegetation
//   hblSeries    top of the buildings
//   hwaSeries    water surface, only at sea points (empty on a dry path),
//                broken where land lies between two sea stretches

#include <vector>

#include "core/chart_series.h"
#include "base/input_data.h"
#include "core/path_geometry.h"
#include "terrain/path_profile.h"

inline constexpr int kProfileSeriesCount = 11;

// The series in the order above.
std::vector<TChartSeries> profileChartSeries(const TPathProfile& profile, const TInputData& input,
                                             const TPathGeometry& geometry);

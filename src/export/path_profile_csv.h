#pragma once
// The station-to-station profile of a calculated link as CSV for spreadsheets:
// a header line that names each column with its unit, then one line per
// profile point from station 1 to station 2. Numbers in the shortest form with
// at most 15 significant digits (57.7, not 57.699999999999996), with the point
// as decimal separator whatever the locale.
//
//   distance_km             from station 1
//   latitude_deg, longitude_deg
//   terrain_m               above sea, relief obstacles included
//   vegetation_m, buildings_m   above the terrain
//   total_m                 the heights the link leaves for the margin chart:
//                           terrain and buildings (the ends: terrain alone)
//   earth_bulge_m           of a 6371 km sphere; the three columns below are
//                           heights above sea over this bulge, as the profile
//                           chart draws them
//   line_of_sight_m         straight from antenna 1 to antenna 2
//   fresnel_lower_1to2_m    lower edge of the first Fresnel zone at station 1's frequency
//   fresnel_lower_2to1_m    the same at station 2's frequency
//   land_cover              land-cover code 0..15
//   surface                 "sea" or "land"
//
// Written through a temporary file renamed into place; throws TavError naming
// the file when the link has no profile (not calculated) or writing fails.

#include <filesystem>

#include "base/input_data.h"
#include "terrain/path_profile.h"

void writePathProfileCsv(const std::filesystem::path& file, const TPathProfile& profile, const TInputData& input);

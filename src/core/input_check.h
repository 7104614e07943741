#pragma once
// The check a calculation makes on TInputData before it starts. Values typed into
// the fields are checked when the user leaves a field; values that arrive from a
// file (an input-data file, tav.cfg) reach the calculation unchecked, so they are
// checked here, together with the distance between the stations.

#include "base/input_data.h"

// Stations closer than this leave the path profile less than two intervals.
inline constexpr double kMinStationDistanceKm = 0.05;

// Throws TavError naming the field, the station and the accepted range when a
// per-station value of station 1 or 2, or the availability, lies outside its
// field's accepted range (a non-finite value included), and when the stations lie
// less than kMinStationDistanceKm apart. Station 0 is not checked.
void checkInputForCalculation(const TInputData& input);

// Great-circle distance in km on the sphere of 6371 km that the path profile uses
// (spherical law of cosines); coordinates in degrees.
double greatCircleDistanceKm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

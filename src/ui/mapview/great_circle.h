#pragma once
// Great-circle distance between two positions on a sphere of radius 6378137 m
// (the Web Mercator sphere), by the haversine formula, which stays exact for
// short links and gives 0 for the same point. Pure function, thread-safe, no Qt.

#include "ui/mapview/lat_lon.h"

inline constexpr double earthSphereRadiusM = 6378137.0;

double greatCircleDistanceKm(TLatLon a, TLatLon b);

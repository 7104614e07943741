#pragma once
// Scattered round features (lakes, towns) on the demo plane: the plane is cut
// into square cells and each cell holds at most one feature, placed well inside
// it, so a point only ever needs to look at the cell it lies in.

#include "app/demo/demo_area.h"
#include "app/demo/value_noise.h"

#include <optional>

struct TDemoSite {
    TDemoPoint centre;
    double size = 0;  // 0..1, for the caller to scale
};

// The site of the cell holding p, if that cell has one (probability `chance`).
// The centre lies in the middle half of the cell, so features no wider than a
// quarter of the cell on each side stay inside it.
std::optional<TDemoSite> siteAround(const TValueNoise& sites, TDemoPoint p, double cellKm, double chance);

double distanceKm(TDemoPoint a, TDemoPoint b);

#pragma once
// The climate of the complete model at any point of a path (Recommendation
// ITU-R P.2001, Section 3.3 and Attachments E.2, G.1): the rain and
// water-vapour maps interpolated bilinearly as sub-model 1 reads them at the
// path centre, the sporadic-E critical frequency FoEs for a time percentage,
// and the troposcatter climatic zone at the nearest cell centre.
//
// Symbols:
//   pr6      probability of rain in 6 hours, %
//   mt       mean annual rainfall, mm; betaRain its convective fraction
//   h0       height of the zero-degree isotherm, km
//   rhoSur   surface water-vapour density, g/m^3
//   p        time percentage the loss is not exceeded (Tpcp), %
//   p1, p2   the percentages of the two FoEs maps around p, %
//   FoEs     sporadic-E critical frequency exceeded for p %, MHz
//   z        troposcatter climatic zone, 0 (sea) ... 6
//
// Only reads the maps: several threads may share them.

#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "propagation/great_circle_points.h"

// The maps the complete model reads (views; the caller keeps them).
struct TP2001Maps {
    const TClimateMaps& climate;
    const TCompleteModelMaps& complete;
};

struct TRainClimate {
    double pr6 = 0, mt = 0, betaRain = 0, h0 = 0;
};

TRainClimate rainClimateAt(const TP2001Maps& maps, TLatLon point);
double surfaceVapourAt(const TP2001Maps& maps, TLatLon point);

// FoEs from the two maps around p, interpolated in log10(p) and extrapolated
// beyond 0.1 and 50 % (G.1.1).
double foEsAt(const TP2001Maps& maps, double p, TLatLon point);

// The zone code at the point; a code outside 0 ... 6 counts as 0 (E.2).
int tropoClimZoneAt(const TP2001Maps& maps, TLatLon point);

#pragma once
// Gaseous absorption of the path by oxygen and by water vapour, for rain-free
// conditions and for the water vapour present during rain.
//
// Symbols:
//   f        frequency, GHz (below 54)
//   d        path length, km
//   hmid     profile height at the path middle, m
//   hts, hrs antenna altitudes, m; heff = (hts + hrs) / 2
//   rhoSur   surface water-vapour density, g/m^3 (climate)
//   rhosea   the same reduced to sea level, g/m^3
//   rhor     surface water-vapour density under rain, g/m^3
//   gammao   specific attenuation of oxygen, dB/km
//   gammaw   specific attenuation of water vapour, dB/km
//   Ao       oxygen absorption of the path, dB
//   Aw, Awr  water-vapour absorption without and with rain, dB

#include "climate/climate_data.h"
#include "propagation/p2001_context.h"
#include "propagation/p2001_result.h"

// Writes Ao to the context, vapourDb (Aw) and vapourRainDb (Awr) to the result.
void gasLoss(TP2001Context& c, const TClimateData& climate, TP2001Result& result);

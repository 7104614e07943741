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

// Specific attenuation of oxygen, dB/km, at f GHz (F.6.1).
double oxygenSpecificAttenuation(double f);
// Specific attenuation of water vapour, dB/km, at f GHz for the sea-level
// density rho, g/m^3 (F.6.2).
double vapourSpecificAttenuation(double f, double rho);
// Surface water-vapour density under rain, g/m^3, at a surface hsur m above
// sea whose density without rain is rhoSur (F.5.1).
double rainSurfaceDensity(double rhoSur, double hsur);

// Writes Ao to the context, vapourDb (Aw) and vapourRainDb (Awr) to the result.
void gasLoss(TP2001Context& c, const TClimateData& climate, TP2001Result& result);

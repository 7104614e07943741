#pragma once
// all2001: basic transmission loss of one terrain profile after Recommendation
// ITU-R P.2001 for propagation close to the great-circle path: free space,
// gaseous absorption, diffraction, clear-air and precipitation fading, the fade
// depth taken at the time percentage climate.p.
//
// dist: km from the transmitter (dist[0] = 0, strictly increasing); hgt: m above
// sea, within +-20000; zone: surface codes (1 = sea); f: GHz (0.03..50); hg1, hg2:
// antenna heights above ground at point 0 and at the last point, m (0.001..8000);
// pol: "V" is vertical, any other text horizontal.
//
// Throws TavError (Russian message) when the profile has fewer than three
// points, the arrays differ in length, the path length is not positive or is
// longer than maxPathKm, the distances do not increase by at least
// minProfileStepKm from point to point, a height is not a finite
// number or out of range, or f or an antenna height is out of range; the result
// is never NaN for accepted input.
//
// fadeMethod: how the fade depth is found (fade_distribution.h); the default
// is the model's, the other forms serve as its reference.
//
// Allocates nothing once the workspace has seen the longest profile. Thread-safety:
// one workspace per thread; the climate record may be shared by all threads.

#include <cstdint>
#include <span>
#include <string_view>

#include "climate/climate_data.h"
#include "propagation/fade_distribution.h"
#include "propagation/p2001_context.h"
#include "propagation/p2001_result.h"

// The Recommendation is meant for paths up to about 1000 km; longer ones are
// evaluated, but the caller should warn. No great-circle path is longer than
// half the Earth's circumference, so the model refuses longer ones.
constexpr double validatedPathKm = 1000;
constexpr double maxPathKm = 20016;
// Points closer than 1 mm make no physical difference, but a step near the
// smallest doubles turns the horizon angles (height over distance) into inf.
constexpr double minProfileStepKm = 1e-6;

TP2001Result all2001(const TClimateData& climate, std::span<const double> dist,
                     std::span<const double> hgt, std::span<const std::uint8_t> zone,
                     double f, double hg1, double hg2, std::string_view pol,
                     TP2001Workspace& work, TFadeMethod fadeMethod = {});

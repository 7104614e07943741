#pragma once
// Climate records and synthetic terrain profiles shared by the propagation tests.

#include <cmath>
#include <cstdint>
#include <vector>

#include "climate/climate_data.h"

namespace p2001test {

// Climate of a temperate continental midpoint (values of the ITU maps near
// 55.75 N 37.6 E), for the given availability in %.
inline TClimateData temperateClimate(double availabilityPercent) {
    const double dnMedian = 38.13221111111111, dnSupSlope = 13.570455555555554,
                 dnSubSlope = 6.859955555555555;
    TClimateData c;
    c.availAdj = availabilityPercent + 2e-7 * (50 - availabilityPercent);
    c.p = 100 - c.availAdj;
    c.midLat = 55.75;
    c.midLon = 37.6;
    c.pr6 = 33.47728395061728;
    c.mt = 483.3975308641976;
    c.betaRain = 0.26406913580246916;
    c.h0 = 2.3771555555555555;
    c.rhoSur = 4.1882222222222225;
    c.dN65m = -268.0911111111111;
    const double dNp = c.availAdj < 50 ? -dnMedian + dnSupSlope * std::log10(c.availAdj / 50)
                                       : -dnMedian - dnSubSlope * std::log10((100 - c.availAdj) / 50);
    c.ae = 1000247 / (157 - dnMedian);
    c.cp = (157 + dNp) / 1000247;
    c.ap = c.cp > 1e-6 ? 1 / c.cp : 1e6;
    return c;
}

// The same climate without rain.
inline TClimateData dryClimate(double availabilityPercent) {
    TClimateData c = temperateClimate(availabilityPercent);
    c.pr6 = 0;
    return c;
}

struct TProfile {
    std::vector<double> dist, hgt;
    std::vector<std::uint8_t> zone;
};

inline constexpr std::uint8_t sea = 1, land = 4;

// n points evenly over lengthKm; height(x km) in m; one zone code for all.
template <class Height>
TProfile evenProfile(int n, double lengthKm, Height&& height, std::uint8_t zone = land) {
    TProfile p;
    for (int i = 0; i < n; ++i) {
        const double x = lengthKm * i / (n - 1);
        p.dist.push_back(x);
        p.hgt.push_back(height(x));
        p.zone.push_back(zone);
    }
    return p;
}

inline TProfile flatProfile(int n, double lengthKm, double heightM, std::uint8_t zone = land) {
    return evenProfile(n, lengthKm, [heightM](double) { return heightM; }, zone);
}

// A single ridge of the given height above a flat base in the middle of the path.
inline TProfile ridgeProfile(int n, double lengthKm, double baseM, double ridgeM) {
    return evenProfile(n, lengthKm, [=](double x) {
        const double t = (x - lengthKm / 2) / (0.08 * lengthKm);
        return baseM + ridgeM * std::exp(-t * t);
    });
}

// Undulating terrain with a deterministic texture (no random generator).
inline TProfile hillyProfile(int n, double lengthKm, double baseM, double amplitudeM) {
    return evenProfile(n, lengthKm, [=](double x) {
        const double t = x / lengthKm;
        return baseM + amplitudeM * (0.5 + 0.3 * std::sin(9.1 * t) + 0.2 * std::sin(31.7 * t + 1.3));
    });
}

}  // namespace p2001test

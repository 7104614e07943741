#include "climate/geo_clim.h"

#include <array>
#include <cmath>

#include "climate/itu_map.h"

namespace {

using TMapIndex = TItuMapIndex;

// In the order the maps are read.
constexpr const std::array<TItuMapFile, kItuMapCount>& kMapFiles = kItuMapFiles;

// Earth radius 6371 km times 157 N-units/km: ae = kRadiusScale / (157 - dN).
constexpr double kRadiusScale = 1000247;

// The values of the nine maps at one point, in the order they are read.
struct TMapValues {
    double pr6, mt, betaRain, h0, rhoSur;
    double dnMedian, dnSupSlope, dnSubSlope, dN65m;
};

// `valueOf(index)` gives the value of map kMapFiles[index] at the midpoint.
template <class ValueOf>
TMapValues readMapsAt(ValueOf valueOf) {
    TMapValues v{};
    v.pr6 = valueOf(kPr6);
    v.mt = valueOf(kMt);
    v.betaRain = valueOf(kBeta);
    v.h0 = valueOf(kH0);
    v.rhoSur = valueOf(kSurfWv);
    v.dnMedian = valueOf(kDnMedian);
    v.dnSupSlope = valueOf(kDnSupSlope);
    v.dnSubSlope = valueOf(kDnSubSlope);
    v.dN65m = valueOf(kDndz);
    return v;
}

// Refractivity gradient exceeded for the time percentage, N-units/km, from the
// median and the slopes of its distribution above and below the median.
double dNForPercent(double availAdj, const TMapValues& v) {
    if (availAdj < 50) return -v.dnMedian + v.dnSupSlope * std::log10(availAdj / 50);
    return -v.dnMedian - v.dnSubSlope * std::log10((100 - availAdj) / 50);
}

// The climate record of `input` from `valueOf(index, latDeg, lonDeg)`, the
// value of map kMapFiles[index] at a point.
template <class ValueOf>
TClimateData climateOf(const TInputData& input, ValueOf valueOf) {
    const double A = input.availabilityPercent;
    const double availAdj = A + (50 - A) * 2e-7;
    const double midLat = (input.latitude[1] + input.latitude[2]) / 2;
    const double midLon = (input.longitude[1] + input.longitude[2]) / 2;
    const TMapValues v = readMapsAt([&](TMapIndex map) { return valueOf(map, midLat, midLon); });

    // Every read that can fail is done: only now is the record written. Built
    // any earlier, it could be written straight into the caller's record (the
    // compiler may use it as the return slot of an assignment) and leave a mix
    // of old and new values when a map fails.
    TClimateData c;
    c.availAdj = availAdj;
    c.p = 100 - availAdj;
    c.midLat = midLat;
    c.midLon = midLon;
    c.pr6 = v.pr6;
    c.mt = v.mt;
    c.betaRain = v.betaRain;
    c.h0 = v.h0;
    c.rhoSur = v.rhoSur;
    c.dN65m = v.dN65m;
    c.ae = kRadiusScale / (157 - v.dnMedian);
    c.cp = (157 + dNForPercent(availAdj, v)) / kRadiusScale;
    // A flat or upward-bent ray (curvature at most 1e-6 per km) counts as a
    // radius of a million kilometres.
    c.ap = c.cp > 1e-6 ? 1 / c.cp : 1e6;
    return c;
}

}  // namespace

TClimateData geoClim(const TInputData& input, const std::string& geoDataPath) {
    return climateOf(input, [&](TMapIndex map, double latDeg, double lonDeg) {
        return digMapValue(readItuMap(geoDataPath + kMapFiles[map].name, kMapFiles[map]), latDeg, lonDeg);
    });
}

TClimateMaps readClimateMaps(const std::string& geoDataPath) {
    TClimateMaps maps;
    for (const TItuMapFile& file : kMapFiles) maps.maps.push_back(readItuMap(geoDataPath + file.name, file));
    return maps;
}

TClimateData geoClim(const TInputData& input, const TClimateMaps& maps) {
    return climateOf(input, [&](TMapIndex map, double latDeg, double lonDeg) {
        return digMapValue(maps.maps.at(map), latDeg, lonDeg);
    });
}

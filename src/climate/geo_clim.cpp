#include "climate/geo_clim.h"

#include <cmath>

#include "climate/dig_map_value.h"

namespace {

// The ITU maps: file under the GeoData folder and grid spacing, degrees.
struct TMapFile {
    const char* name;
    double deltaDeg;
};

constexpr TMapFile kPr6{"ITU/ESARAIN_PR6_v5.txt", 1.125};
constexpr TMapFile kMt{"ITU/ESARAIN_MT_v5.txt", 1.125};
constexpr TMapFile kBeta{"ITU/ESARAIN_BETA_v5.txt", 1.125};
constexpr TMapFile kH0{"ITU/h0.txt", 1.5};
constexpr TMapFile kSurfWv{"ITU/surfwv_50_fixed.txt", 1.5};
constexpr TMapFile kDnMedian{"ITU/DN_Median.txt", 1.5};
constexpr TMapFile kDnSupSlope{"ITU/DN_SupSlope.txt", 1.5};
constexpr TMapFile kDnSubSlope{"ITU/DN_SubSlope.txt", 1.5};
constexpr TMapFile kDndz{"ITU/dndz_01.txt", 1.5};

// Earth radius 6371 km times 157 N-units/km: ae = kRadiusScale / (157 - dN).
constexpr double kRadiusScale = 1000247;

// The values of the nine maps at one point, in the order they are read.
struct TMapValues {
    double pr6, mt, betaRain, h0, rhoSur;
    double dnMedian, dnSupSlope, dnSubSlope, dN65m;
};

TMapValues readMapsAt(const std::string& geoDataPath, double latDeg, double lonDeg) {
    const auto at = [&](const TMapFile& map) {
        return digMapValue(geoDataPath + map.name, map.deltaDeg, latDeg, lonDeg);
    };
    TMapValues v{};
    v.pr6 = at(kPr6);
    v.mt = at(kMt);
    v.betaRain = at(kBeta);
    v.h0 = at(kH0);
    v.rhoSur = at(kSurfWv);
    v.dnMedian = at(kDnMedian);
    v.dnSupSlope = at(kDnSupSlope);
    v.dnSubSlope = at(kDnSubSlope);
    v.dN65m = at(kDndz);
    return v;
}

// Refractivity gradient exceeded for the time percentage, N-units/km, from the
// median and the slopes of its distribution above and below the median.
double dNForPercent(double availAdj, const TMapValues& v) {
    if (availAdj < 50) return -v.dnMedian + v.dnSupSlope * std::log10(availAdj / 50);
    return -v.dnMedian - v.dnSubSlope * std::log10((100 - availAdj) / 50);
}

}  // namespace

TClimateData geoClim(const TInputData& input, const std::string& geoDataPath) {
    const double A = input.availabilityPercent;
    const double availAdj = A + (50 - A) * 2e-7;
    const double midLat = (input.latitude[1] + input.latitude[2]) / 2;
    const double midLon = (input.longitude[1] + input.longitude[2]) / 2;
    const TMapValues v = readMapsAt(geoDataPath, midLat, midLon);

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

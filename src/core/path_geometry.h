#pragma once
// TPathGeometry: the geometry of the station-to-station profile that the
// profile chart and the Fresnel-zone check share. Every array holds one value
// per profile point i = 0 ... n (distances in km, heights in metres).
//
// The earth bulge is that of a 6371 km sphere without refraction; the first
// Fresnel zone radius is sqrt(lambda d1 d2 / d) at the frequency each station
// transmits on (zone 1 at station 1's frequency, zone 2 at station 2's).

#include <vector>

#include "base/input_data.h"
#include "terrain/path_profile.h"

struct TPathGeometry {
    std::vector<double> distKm;     // i * stepKm
    std::vector<double> losM;       // straight line from antenna 1 to antenna 2, above sea
    std::vector<double> fresnel1M;  // first-zone radius at station 1's frequency
    std::vector<double> fresnel2M;  // first-zone radius at station 2's frequency
    std::vector<double> bulgeM;     // earth bulge
    std::vector<double> groundM;    // terrain + bulge
    std::vector<double> vegTopM;    // ground + vegetation
    std::vector<double> bldTopM;    // ground + buildings
};

// Requires a profile of at least one interval and a positive length.
TPathGeometry pathGeometry(const TPathProfile& profile, const TInputData& input);

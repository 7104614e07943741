#pragma once
// The invented relief of the demo area: gentle hills of about 120-300 m, winding
// river valleys and small lakes. A water surface is flat at its own level: one
// level per lake, and along a river a level that changes by well under a metre
// per sample. Deterministic; stateless, so thread-safe.

#include "app/demo/demo_area.h"
#include "app/demo/demo_sites.h"
#include "app/demo/value_noise.h"

struct TDemoGround {
    double heightM = 0;          // ground, or the water surface, m above sea
    bool water = false;          // inside a lake or a river
    double riverDistanceKm = 0;  // from the nearest river's centre line
};

class TDemoTerrain {
public:
    TDemoGround at(TDemoPoint p) const;

private:
    double regionalLevel(TDemoPoint p) const;
    double hills(TDemoPoint p, double regionalM) const;
    double riverDistanceKm(TDemoPoint p) const;
    TDemoGround withRivers(TDemoPoint p) const;
    double lakeLevel(const TDemoSite& lake) const;
    TDemoGround withLake(TDemoPoint p, const TDemoSite& lake, const TDemoGround& ground) const;

    TValueNoise regional_{11};
    TValueNoise hills_{12};
    TValueNoise detail_{13};
    TValueNoise rivers_{14};
    TValueNoise riverWidth_{15};
    TValueNoise shore_{16};
    TValueNoise lakeSites_{17};
};

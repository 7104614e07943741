#pragma once
// Which communication zones of a zone grid hold computed margins. A zone that
// was not computed is written as no data, never as its zeros.

struct TComputedZones {
    bool zone1 = false;  // margin1: the zone of station 1
    bool zone2 = false;  // margin2: the zone of station 2

    bool any() const { return zone1 || zone2; }
};

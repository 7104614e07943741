/*
 * Places the common volume from the horizon angles, then takes it and both segment midpoints from
 * the great circle.
 */
#include "propagation/troposcatter_segments.h"

#include <algorithm>
#include <cmath>

TTroposcatterSegments troposcatterSegments(const TSegmentGeometry& g, const TGreatCircle& path) {
    const double tant = std::tan(0.001 * g.thetatpos + g.thetae / 2);
    const double tanr = std::tan(0.001 * g.thetarpos + g.thetae / 2);
    TTroposcatterSegments s;
    // The clamp keeps both distances within 0 ... d. Equal angles and equal antenna altitudes put
    // the common volume at d / 2.
    s.dtcv = std::clamp((g.d * tanr - 0.001 * (g.hts - g.hrs)) / (tant + tanr), 0.0, g.d);  // (3.9.1a)
    s.drcv = g.d - s.dtcv;                                                                 // (3.9.1b)
    s.hcv = g.hts + 1000 * s.dtcv * std::tan(0.001 * g.thetatpos) + 1000 * s.dtcv * s.dtcv / (2 * g.ae);  // (3.9.2)
    s.cv = path.point(s.dtcv);
    s.tcvMid = path.point(s.dtcv / 2);
    s.rcvMid = path.point(g.d - s.drcv / 2);
    return s;
}

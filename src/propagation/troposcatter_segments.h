#pragma once
// The troposcatter path: the common volume where the horizon rays of the two
// terminals meet, and the two segments from the terminals to it
// (Recommendation ITU-R P.2001, Section 3.9 and Attachment H).
//
// Symbols (km, m above sea, mrad unless stated):
//   d                   path length
//   hts, hrs            antenna altitudes
//   thetatpos, thetarpos  horizon elevation angles, at least 0
//   thetae              path length as an angle at the Earth's centre, rad
//   ae                  median effective Earth radius, km
//   dtcv, drcv          horizontal distances from the transmitter and the receiver to the common volume
//   hcv                 height of the common volume
//   phicve, phicvn      its longitude and latitude; phitcv*, phircv* the midpoints of the segments

#include "propagation/great_circle_points.h"

struct TTroposcatterSegments {
    double dtcv = 0, drcv = 0;  // (3.9.1a,b)
    double hcv = 0;             // (3.9.2)
    TLatLon cv;                 // common volume
    TLatLon tcvMid, rcvMid;     // midpoints of the transmitter and receiver segments
};

struct TSegmentGeometry {
    double d = 0, hts = 0, hrs = 0, thetatpos = 0, thetarpos = 0, thetae = 0, ae = 0;
};

TTroposcatterSegments troposcatterSegments(const TSegmentGeometry& g, const TGreatCircle& path);

#pragma once
// A geographic position in degrees: latitude north positive, longitude east
// positive. Plain value, no Qt.

struct TLatLon {
    double latDeg = 0.0;
    double lonDeg = 0.0;
};

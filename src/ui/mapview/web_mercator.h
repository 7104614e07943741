#pragma once
// Web Mercator projection (spherical, EPSG:3857) on square tiles of 256 pixels,
// and the pixel geometry of a map view that shows it.
//
// World pixels at zoom z run from 0 to 256 * 2^z on both axes: x eastwards from
// 180° W, y southwards from the northern limit of the projection (85.0511° N).
// The world repeats east and west; north and south of the limits there is no map.
// A view pixel (x, y) is the world point top-left + (x, y), where top-left is the
// centre minus half the view size, so pixel (w/2, h/2) is the centre.
// Pure functions, thread-safe, no Qt.

#include "ui/mapview/lat_lon.h"

inline constexpr int tileSizePx = 256;
inline constexpr double maxMercatorLatDeg = 85.051128779806592;

struct TWorldPoint {
    double x = 0.0;
    double y = 0.0;
};

// What a map view shows: its centre, its zoom level and its size in pixels.
struct TMapViewport {
    TLatLon centre;
    int zoom = 1;
    int widthPx = 0;
    int heightPx = 0;
};

// The area a view shows, in degrees. west = -180 and east = 180 when the view
// is at least as wide as the world or straddles the 180° meridian, so that
// west < east always holds.
struct TGeoBounds {
    double northDeg = 0.0;
    double southDeg = 0.0;
    double westDeg = 0.0;
    double eastDeg = 0.0;
};

// 256 * 2^zoom.
double worldSizePx(int zoom);
// Longitude brought into [-180, 180).
double normalizeLonDeg(double lonDeg);
// Latitude limited to the projection's range.
double clampLatDeg(double latDeg);

// Latitude is clamped to the projection's range; longitude is taken as it is
// (181° lies just east of the world's right edge).
TWorldPoint latLonToWorld(TLatLon position, int zoom);
// y is clamped to the world, so the latitude stays within ±85.0511°; the
// longitude is normalised into [-180, 180).
TLatLon worldToLatLon(TWorldPoint point, int zoom);

// World pixel of the view's pixel (0, 0).
TWorldPoint viewTopLeft(const TMapViewport& view);
TLatLon viewPixelToLatLon(const TMapViewport& view, double xPx, double yPx);
// The view pixel of a position, taking the copy of the world that puts it
// nearest to the view's centre.
TWorldPoint latLonToViewPixel(const TMapViewport& view, TLatLon position);
TGeoBounds visibleBounds(const TMapViewport& view);

// The centre after the map content was dragged by (dxPx, dyPx) pixels.
TLatLon centreAfterDrag(const TMapViewport& view, double dxPx, double dyPx);
// The centre at newZoom that keeps the position under view pixel (xPx, yPx)
// where it is on screen.
TLatLon centreAfterZoomAt(const TMapViewport& view, int newZoom, double xPx, double yPx);

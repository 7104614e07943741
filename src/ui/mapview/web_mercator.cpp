/*
 * Converts between latitude and longitude, world pixels at a zoom level and pixels of a view.
 * World pixels are the common middle step: x grows eastward from 180° W, y grows southward from
 * the northern limit, and the world's side doubles with each zoom level. A view is described by
 * its centre, so its top left corner is derived first and the other view functions add their
 * offsets to it or to the centre. Drag and zoom return a new centre and leave the view itself
 * unchanged.
 */
#include "ui/mapview/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

double degToRad(double deg) { return deg * pi / 180.0; }
double radToDeg(double rad) { return rad * 180.0 / pi; }

TWorldPoint viewCentreWorld(const TMapViewport& view) {
    return latLonToWorld(view.centre, view.zoom);
}

}  // namespace

double worldSizePx(int zoom) { return std::ldexp(static_cast<double>(tileSizePx), zoom); }

double normalizeLonDeg(double lonDeg) {
    // fmod keeps the sign of its argument, hence the correction below: -190 gives -10, then 350,
    // then 170. An input of 180 becomes -180.
    const double wrapped = std::fmod(lonDeg + 180.0, 360.0);
    return (wrapped < 0.0 ? wrapped + 360.0 : wrapped) - 180.0;
}

double clampLatDeg(double latDeg) { return std::clamp(latDeg, -maxMercatorLatDeg, maxMercatorLatDeg); }

TWorldPoint latLonToWorld(TLatLon position, int zoom) {
    const double size = worldSizePx(zoom);
    // Without the clamp the projection would run to infinity at the poles.
    const double phi = degToRad(clampLatDeg(position.latDeg));
    const double mercatorY = std::log(std::tan(pi / 4.0 + phi / 2.0));  // 0 at the equator, pi at the limit
    // Longitude is not wrapped here, so 190° lands beyond the right edge of the world; callers
    // that need the base copy normalise first.
    return {(position.lonDeg + 180.0) / 360.0 * size, (1.0 - mercatorY / pi) / 2.0 * size};
}

TLatLon worldToLatLon(TWorldPoint point, int zoom) {
    const double size = worldSizePx(zoom);
    // Rows do not repeat, so points above or below the world stick to its edge, while x may lie in
    // any copy and is wrapped at the end.
    const double y = std::clamp(point.y, 0.0, size);
    const double mercatorY = pi * (1.0 - 2.0 * y / size);
    return {clampLatDeg(radToDeg(std::atan(std::sinh(mercatorY)))),
            normalizeLonDeg(point.x / size * 360.0 - 180.0)};
}

TWorldPoint viewTopLeft(const TMapViewport& view) {
    const TWorldPoint centre = viewCentreWorld(view);
    return {centre.x - view.widthPx / 2.0, centre.y - view.heightPx / 2.0};
}

TLatLon viewPixelToLatLon(const TMapViewport& view, double xPx, double yPx) {
    const TWorldPoint topLeft = viewTopLeft(view);
    return worldToLatLon({topLeft.x + xPx, topLeft.y + yPx}, view.zoom);
}

TWorldPoint latLonToViewPixel(const TMapViewport& view, TLatLon position) {
    const double size = worldSizePx(view.zoom);
    const TWorldPoint centre = viewCentreWorld(view);
    const TWorldPoint point = latLonToWorld({position.latDeg, normalizeLonDeg(position.lonDeg)}, view.zoom);
    // Chooses the copy of the world nearest to the centre. At zoom 0 with the centre at 179° and
    // the point at -179°, the difference is 0.994 worlds, so one copy is added and the point
    // appears about 1.4 pixels right of the centre instead of far to the left.
    const double copies = std::nearbyint((centre.x - point.x) / size);
    return {point.x + copies * size - centre.x + view.widthPx / 2.0,
            point.y - centre.y + view.heightPx / 2.0};
}

TGeoBounds visibleBounds(const TMapViewport& view) {
    const TLatLon topLeft = viewPixelToLatLon(view, 0.0, 0.0);
    const TLatLon bottomRight = viewPixelToLatLon(view, view.widthPx, view.heightPx);
    TGeoBounds bounds{topLeft.latDeg, bottomRight.latDeg, -180.0, 180.0};
    // Such a view shows every longitude, and its edges no longer tell west from east.
    if (view.widthPx >= worldSizePx(view.zoom)) {
        return bounds;
    }
    // The left edge comes back normalised into [-180, 180); the right edge may sit
    // exactly on 180° E, which normalises to -180.
    const double west = topLeft.lonDeg;
    const double east = bottomRight.lonDeg == -180.0 ? 180.0 : bottomRight.lonDeg;
    // If the view crosses the 180° meridian, say from 170 to -170, west exceeds east and the full
    // range stays: wider than needed, but nothing visible is missed.
    if (west < east) {
        bounds.westDeg = west;
        bounds.eastDeg = east;
    }
    return bounds;
}

TLatLon centreAfterDrag(const TMapViewport& view, double dxPx, double dyPx) {
    // Dragging the map right by 100 pixels brings the point 100 pixels left of the old centre into
    // the middle, hence the minus signs.
    return viewPixelToLatLon(view, view.widthPx / 2.0 - dxPx, view.heightPx / 2.0 - dyPx);
}

TLatLon centreAfterZoomAt(const TMapViewport& view, int newZoom, double xPx, double yPx) {
    const TWorldPoint topLeft = viewTopLeft(view);
    const double scale = std::ldexp(1.0, newZoom - view.zoom);
    // World coordinates scale by 2 per zoom step, and the point under the cursor must keep its
    // view position. With the left edge at 100, the cursor at 200 and a width of 800, one step in
    // moves the anchor from 300 to 600; the centre becomes 800, the left edge 400, and 400 + 200
    // is the anchor again.
    const TWorldPoint anchor{(topLeft.x + xPx) * scale, (topLeft.y + yPx) * scale};
    const TWorldPoint centre{anchor.x - xPx + view.widthPx / 2.0, anchor.y - yPx + view.heightPx / 2.0};
    return worldToLatLon(centre, newZoom);
}

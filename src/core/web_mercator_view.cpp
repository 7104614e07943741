/*
 * Finds the position under a view pixel by projecting the centre to world pixels, stepping back
 * half the view to its top-left corner, adding the pixel offset and projecting back. visibleArea
 * does this for two opposite corners.
 */
#include "core/web_mercator_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/angle_units.h"
#include "base/tav_error.h"

namespace {

constexpr double kTileSidePx = 256;

double worldSidePx(int zoom)
{
    if (zoom < 0 || zoom > kMapZoomMax)
        throw TavError("Масштаб карты " + std::to_string(zoom) + " вне допустимых пределов (от 0 до " +
                       std::to_string(kMapZoomMax) + ").");
    // Doubles the side with each zoom level: 256 at zoom 0, 1024 at zoom 2.
    return std::ldexp(kTileSidePx, zoom);
}

// World pixel of a position; the latitude is limited to the world square.
double worldX(double lonDeg, double side) { return (lonDeg + 180) / 360 * side; }

double worldY(double latDeg, double side)
{
    const double phi = latDeg / kDegPerRad;
    const double y = (0.5 - std::log(std::tan(std::numbers::pi / 4 + phi / 2)) / (2 * std::numbers::pi)) * side;
    // The projection runs off towards infinity at the poles; the limit puts such centres on the
    // edge of the square.
    return std::clamp(y, 0.0, side);
}

double lonOfWorldX(double x, double side) { return x / side * 360 - 180; }

double latOfWorldY(double y, double side)
{
    // View rows beyond the world square get its edge latitude.
    const double clamped = std::clamp(y, 0.0, side);
    return std::atan(std::sinh(std::numbers::pi * (1 - 2 * clamped / side))) * kDegPerRad;
}

} // namespace

TGeoPoint viewPixelToLatLon(const TWebMercatorView& view, double x, double y)
{
    const double side = worldSidePx(view.zoom);
    const double left = worldX(view.centre.lon, side) - view.widthPx / 2.0;
    const double top = worldY(view.centre.lat, side) - view.heightPx / 2.0;
    return {latOfWorldY(top + y, side), lonOfWorldX(left + x, side)};
}

TMapEdges visibleArea(const TWebMercatorView& view)
{
    const TGeoPoint topLeft = viewPixelToLatLon(view, 0, 0);
    const TGeoPoint bottomRight = viewPixelToLatLon(view, view.widthPx, view.heightPx);
    TMapEdges edges{topLeft.lat, bottomRight.lat, bottomRight.lon, topLeft.lon};
    // At zoom 0 a 512 pixel view would span 720 degrees, so the whole world replaces it. At zoom 1
    // the widths are equal and the edges still follow the centre.
    if (view.widthPx > worldSidePx(view.zoom)) {
        edges.west = -180;
        edges.east = 180;
    }
    return edges;
}

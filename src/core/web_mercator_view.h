#pragma once
// The area that a tiled web-map view shows. The map is the spherical Web
// Mercator projection of the tile providers: at zoom z the world is a square
// of 256 * 2^z pixels, x growing eastwards from longitude -180, y growing
// southwards from latitude +85.0511 (the latitude at which the square ends).
// A view of width x height pixels centred on a point shows the pixels within
// half its size of the centre's pixel; its top-left corner is pixel (0, 0) and
// its bottom-right corner pixel (width, height).
//
// Longitudes are continuous: a view that reaches across the 180th meridian has
// an edge beyond +-180 degrees rather than an east edge west of its west edge.
// A view wider than the whole world shows longitudes -180 ... 180. Latitudes
// stop at the edges of the world square.
// Pure functions, thread-safe.

#include "terrain/height_map.h"
#include "terrain/path_profile.h"

inline constexpr int kMapViewSidePx = 512;  // the main window's map view is 512 x 512
inline constexpr int kMapZoomMax = 24;

struct TWebMercatorView {
    TGeoPoint centre;  // degrees
    int zoom = 0;      // 0 ... kMapZoomMax
    int widthPx = kMapViewSidePx;
    int heightPx = kMapViewSidePx;
};

// The geographic position under pixel (x, y) of the view, (0, 0) being its
// top-left corner. Throws TavError when the zoom is outside 0 ... kMapZoomMax.
TGeoPoint viewPixelToLatLon(const TWebMercatorView& view, double x, double y);

// The edges of the view: north and west from its top-left corner, south and
// east from its bottom-right corner. Throws TavError as above.
TMapEdges visibleArea(const TWebMercatorView& view);

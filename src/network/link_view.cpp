/*
 * Chooses the area of terrain a link loads, either a map view around the midpoint of its stations
 * or the area of its path, and finds a zoom at which both stations are visible.
 */
#include "network/link_view.h"

#include "core/path_area.h"
#include "core/web_mercator_view.h"

namespace {

// A station must lie this far inside the view's edge, as a share of its side.
constexpr double kViewMarginShare = 0.1;
constexpr int kPathViewZoomMax = 16;

bool inside(const TMapEdges& view, TGeoPoint point) {
    // For a view from 50 to 60 degrees north the margin is 1 degree, so latitudes 51 to 59 pass.
    const double marginLat = (view.north - view.south) * kViewMarginShare;
    const double marginLon = (view.east - view.west) * kViewMarginShare;
    return point.lat <= view.north - marginLat && point.lat >= view.south + marginLat &&
           point.lon <= view.east - marginLon && point.lon >= view.west + marginLon;
}

}  // namespace

TMapEdges linkView(const TInputData& input) {
    const TGeoPoint centre{(input.latitude[1] + input.latitude[2]) / 2, (input.longitude[1] + input.longitude[2]) / 2};
    return visibleArea({centre, input.mapZoom});
}

TMapEdges linkArea(const TInputData& input, bool byMapZoom) {
    return byMapZoom ? linkView(input) : pathArea(stationPoint(input, 1), stationPoint(input, 2));
}

bool tableLoadsMapView(const TLinkTableColumns& columns, bool zones) { return columns.hasMapZoom() || zones; }

int mapZoomShowingPath(const TInputData& input) {
    TInputData view = input;
    // Goes from the closest view outwards and stops at the first that fits; zoom 0 is returned
    // untested when none does.
    for (view.mapZoom = kPathViewZoomMax; view.mapZoom > 0; --view.mapZoom) {
        const TMapEdges edges = linkView(view);
        if (inside(edges, stationPoint(input, 1)) && inside(edges, stationPoint(input, 2))) break;
    }
    return view.mapZoom;
}

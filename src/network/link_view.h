#pragma once
// The area a calculation of one link loads. With a map zoom: what the window's
// 512 x 512 map view shows at the input's mapZoom, centred on the midpoint of
// the two stations (the area of a single calculation, and of its zones).
// Without one: just the area the link's path needs (path_area.h), which gives
// the same results from fewer tiles. Pure functions; thread-safe.

#include "base/input_data.h"
#include "network/link_table_columns.h"
#include "terrain/height_map.h"

// Throws TavError for a zoom outside 0 ... kMapZoomMax.
TMapEdges linkView(const TInputData& input);

// linkView when `byMapZoom`, else the area of the path. Throws TavError as
// linkView and pathArea do.
TMapEdges linkArea(const TInputData& input, bool byMapZoom);

// The rule of a table, the same for "tav-calc batch" and the network window:
// its links load their map view when the table gives each its mapZoom, or when
// zones are drawn (over that view); otherwise the area of their path.
bool tableLoadsMapView(const TLinkTableColumns& columns, bool zones);

// The largest zoom (at most 16) whose map view, centred on the midpoint,
// shows both stations with a margin: the view a link of a table without
// mapZoom opens in.
int mapZoomShowingPath(const TInputData& input);

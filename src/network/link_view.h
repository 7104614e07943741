#pragma once
// The area a calculation of one link loads when no other area is given: what
// the window's 512 x 512 map view shows at the input's mapZoom, centred on the
// midpoint of the two stations. Throws TavError for a zoom outside
// 0 ... kMapZoomMax.

#include "core/input_data.h"
#include "terrain/height_map.h"

TMapEdges linkView(const TInputData& input);

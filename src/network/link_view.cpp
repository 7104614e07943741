#include "network/link_view.h"

#include "core/web_mercator_view.h"

TMapEdges linkView(const TInputData& input) {
    const TGeoPoint centre{(input.latitude[1] + input.latitude[2]) / 2, (input.longitude[1] + input.longitude[2]) / 2};
    return visibleArea({centre, input.mapZoom});
}

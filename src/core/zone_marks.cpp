/*
 * Walks the station's margins row by row and adds a map segment and an image box for each point
 * above 0, so both lists stay in step.
 */
#include "core/zone_marks.h"

#include <cstddef>

namespace {

constexpr int kImageSidePixels = 512;

} // namespace

TZoneMarks zoneMarks(TZoneStation station, const TZoneGrid& grid)
{
    const bool first = station == TZoneStation::station1;
    TZoneMarks marks;
    marks.station = station;
    marks.colour = first ? TRgb{255, 0, 0} : TRgb{255, 0, 255};
    marks.readoutLabel = first ? "Label1" : "Label2";
    const TZoneMargins& margins = first ? grid.margin1 : grid.margin2;

    // Integer division: sides 65, 129, 257 and 513 give exactly 8, 4, 2 and 1 pixels. The side
    // must be above 1.
    const int pixelsPerCell = kImageSidePixels / (grid.side - 1);
    for (int i = 0; i < grid.side; ++i)
        for (int j = 0; j < grid.side; ++j) {
            if (!(margins.at(i, j) > 0))
                continue;
            const TGeoPoint point{grid.gridLat[static_cast<std::size_t>(i)], grid.gridLon[static_cast<std::size_t>(j)]};
            const TGeoPoint end = first ? TGeoPoint{point.lat + grid.latStep, point.lon}
                                        : TGeoPoint{point.lat, point.lon + grid.lonStep};
            marks.mapSegments.push_back({point, end});
            const int x = pixelsPerCell * j;
            const int y = pixelsPerCell * i;
            // The two stations' boxes for one point share only the corner pixel (x - 2, y - 2). In
            // row 0 or column 0 they reach negative coordinates.
            marks.imageCircles.push_back(first ? TImageBox{x - 2, y - 2, x + 2, y + 2}
                                               : TImageBox{x - 6, y - 6, x - 2, y - 2});
        }
    return marks;
}

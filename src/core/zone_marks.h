#pragma once
// The marks that show a communication zone: one per grid cell whose margin is
// above 0, row by row from the north-west corner. The window draws either the
// map segments (on the map view) or the circles (on the 512 x 512 height-map
// image, where grid point (row i, column j) is pixel (s j, s i) with
// s = 512 / (side - 1): 8 on the 65 x 65 grid).
//
//                    zone of station 1                zone of station 2
//   colour           red (255, 0, 0)                  fuchsia (255, 0, 255)
//   map segment      to one latStep further north     to one lonStep further east
//   image circle     box (sj-2, si-2) - (sj+2, si+2)  box (sj-6, si-6) - (sj-2, si-2)
//   read-out label   Label1                           Label2
//
// Map segments are drawn with a line of width 1, image circles with a pen of
// width 2 (the brush left as it is).

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/comm_zones.h"
#include "core/zone_grid.h"
#include "terrain/path_profile.h"

struct TRgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const TRgb&) const = default;
};

struct TMapSegment {
    TGeoPoint from;  // the grid point
    TGeoPoint to;
};

struct TImageBox {  // pixels of the height-map image, corners included
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TImageBox&) const = default;
};

inline constexpr int kMapMarkWidth = 1;
inline constexpr int kImageMarkPenWidth = 2;

struct TZoneMarks {
    TZoneStation station = TZoneStation::station1;
    TRgb colour;
    std::string_view readoutLabel;        // the label made visible
    std::vector<TMapSegment> mapSegments;  // one per cell in the zone
    std::vector<TImageBox> imageCircles;   // one per cell in the zone, same order
};

// The marks of the station's zone from its margins in `grid`.
TZoneMarks zoneMarks(TZoneStation station, const TZoneGrid& grid);

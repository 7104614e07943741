#pragma once
// TPathProfile: the great-circle path between two points sampled a little more
// often than every 100 m. Points are numbered 0..intervals; point i lies
// i * lengthKm / intervals km from the first end.
//
// newProfile builds it from the mosaics of a THeightMap: terrain interpolated
// bilinearly (extrapolated linearly outside the mosaic), land cover from the
// nearest mosaic cell (clamped to the edge), clutter from the land cover and
// the season, and on request the user's additional obstacles.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/input_data.h"
#include "terrain/great_circle_track.h"
#include "terrain/height_map.h"

struct TPathProfile {
    double lengthKm = 0;
    std::int32_t intervals = 0;
    std::vector<double> lat, lon;    // degrees
    std::vector<double> terrain;     // m above sea, relief obstacles included
    std::vector<double> vegetation;  // m above the terrain
    std::vector<double> buildings;   // m above the terrain
    std::vector<double> total;       // what the model sees: terrain + clutter inside, terrain at the ends
    std::vector<double> totalReversed;  // total seen from the second end
    std::vector<std::uint8_t> cover;    // land-cover codes
    std::vector<std::uint8_t> zone;     // 1 sea, 4 inland
    std::vector<std::uint8_t> zoneReversed;

    double stepKm() const { return intervals > 0 ? lengthKm / intervals : 0.0; }
};

struct TGeoPoint {
    double lat = 0;  // degrees, north positive
    double lon = 0;  // degrees, east positive
};

// The two steps of the calculation that belong to the station-to-station path
// only: the link azimuths, and (together with them) the additional obstacles.
struct TProfileFlags {
    bool computeAzimuths = false;
    bool mergeObstacles = false;  // acts only when computeAzimuths is set too
    TTrackPlacement placement = TTrackPlacement::exact;  // interpolated: zone cells
    // Only what the model reads, for zone cells: lat, lon, terrain, total and
    // zone are filled (the same values as without it), the other vectors are
    // left as they were, and no obstacles are merged.
    bool modelView = false;
};

struct TPathAzimuths {
    double forwardRad = 0;   // 1 -> 2, in (-pi, pi]
    double backwardRad = 0;  // 2 -> 1, in (0, 2 pi]
};

// Fills `profile` with the path from `from` to `to` (spherical Earth of
// 6371 km, n = round(10 * lengthKm + 1) intervals). The season and the ten
// obstacle rows are taken from `inputData`; obstacle points beyond the path
// ends are ignored, and a path of length 0 takes no obstacles. Returns the
// azimuths when flags.computeAzimuths is set.
//
// Every field of `profile` is overwritten (with flags.modelView only those it
// names); its vectors keep their capacity, so
// a caller that reuses one profile allocates nothing once it has seen the
// longest path. Thread-safe: several threads may call it at once on the same
// const THeightMap, each with a profile of its own. The height map must hold
// mosaics (after hgtMap).
// Sets lengthKm, intervals, lat and lon of `profile` as newProfile does,
// without reading any map (the other vectors are resized, not filled).
void placeProfilePoints(TPathProfile& profile, TGeoPoint from, TGeoPoint to);

// The azimuths and length of the path from `from` to `to` as newProfile
// computes them (the same bits), without sampling any map. Throws TavError
// when a coordinate is not a number.
TPathAzimuths pathAzimuths(TGeoPoint from, TGeoPoint to);
double pathLengthKm(TGeoPoint from, TGeoPoint to);

std::optional<TPathAzimuths> newProfile(TPathProfile& profile, const THeightMap& heightMap,
                                        TGeoPoint from, TGeoPoint to, const TInputData& inputData,
                                        TProfileFlags flags);

#pragma once
// The square of the demo data: 54-56 N, 35-38 E, six one-degree tiles, and the
// flat local plane (km east and north of its south-west corner) on which the
// landscape is drawn. Samples are addressed by whole 3-arc-second steps, so the
// shared edge rows and columns of neighbouring tiles get the same values.

#include <vector>

inline constexpr int kDemoSouthLat = 54;
inline constexpr int kDemoNorthLat = 56;
inline constexpr int kDemoWestLon = 35;
inline constexpr int kDemoEastLon = 38;

// Samples per degree of the terrain and land-cover grids (3 arc-seconds).
inline constexpr long kSamplesPerDegree = 1200;

inline constexpr double kKmPerDegreeNorth = 111.32;
inline constexpr double kKmPerDegreeEast = 63.85;  // 111.32 km * cos 55 deg

struct TDemoPoint {
    double xKm = 0;  // east of the area's west edge
    double yKm = 0;  // north of the area's south edge
};

// latIndex and lonIndex count 3-arc-second steps from the equator and from Greenwich.
inline TDemoPoint demoPointAt(long latIndex, long lonIndex)
{
    const long north = latIndex - kDemoSouthLat * kSamplesPerDegree;
    const long east = lonIndex - kDemoWestLon * kSamplesPerDegree;
    return {static_cast<double>(east) * kKmPerDegreeEast / kSamplesPerDegree,
            static_cast<double>(north) * kKmPerDegreeNorth / kSamplesPerDegree};
}

struct TDemoTileCorner {
    int latDeg = 0;  // south-west corner, whole degrees
    int lonDeg = 0;
};

// The six tiles of the area, south to north, west to east.
inline std::vector<TDemoTileCorner> demoTileCorners()
{
    std::vector<TDemoTileCorner> corners;
    for (int lat = kDemoSouthLat; lat < kDemoNorthLat; ++lat)
        for (int lon = kDemoWestLon; lon < kDemoEastLon; ++lon)
            corners.push_back({lat, lon});
    return corners;
}

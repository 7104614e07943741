#pragma once
// TPathProfile: the great-circle path between two points sampled a little more
// often than every 100 m. Points are numbered 0..intervals; point i lies
// i * lengthKm / intervals km from the first end.

#include <cstdint>
#include <vector>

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

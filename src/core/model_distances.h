#pragma once
// The distance array handed to the propagation model for a path profile:
// point i lies i * lengthKm / intervals km from the transmitter, so the last
// point is exactly lengthKm.

#include <cstddef>
#include <cstdint>
#include <vector>

// Resizes `dist` to intervals + 1 points and fills it; reuses its capacity.
inline void fillModelDistancesKm(std::vector<double>& dist, double lengthKm, std::int32_t intervals)
{
    dist.resize(static_cast<std::size_t>(intervals) + 1);
    for (std::int32_t i = 0; i <= intervals; ++i)
        dist[static_cast<std::size_t>(i)] = i * lengthKm / intervals;
}

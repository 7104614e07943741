#pragma once
// TLinkResults: what the last link calculation reports. Per-direction values are
// indexed 1 (1->2, station 1 transmits) and 2 (2->1); element 0 is unused.

#include <array>

struct TLinkResults {
    using PerDirection = std::array<double, 3>;

    double pathLengthKm = 0;
    PerDirection azimuthDeg{};  // radians right after the link profile, degrees after analysis
    double elevationDeg = 0;    // antenna 1 to antenna 2; the 2->1 column shows its negative
    PerDirection potentialDb{};
    PerDirection fresnelOverlapPercent{};  // never negative
    std::array<int, 3> overlapIndex{};     // 0 when there is no overlap
    PerDirection overlapDistanceKm{};      // from the transmitter, to 0.01 km
    PerDirection freeSpaceLossDb{};
    PerDirection diffractionLossDb{};            // profile without vegetation
    PerDirection diffractionWithVegetationDb{};  // profile with vegetation
    PerDirection vegetationLossDb{};             // never negative
    PerDirection fadingDb{};
    PerDirection atmosphereLossDb{};
    PerDirection totalLossDb{};
    PerDirection antennaLossDb{};  // off boresight, transmitting plus receiving antenna; 0 without patterns
    PerDirection marginDb{};
    PerDirection rssiDbm{};
};

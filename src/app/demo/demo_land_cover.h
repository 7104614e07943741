#pragma once
// The invented land cover of the demo area, one land-cover code per sample:
// water (0) in lakes and rivers, towns of low (13) and high (14) buildings,
// forest of several kinds (1, 3, 4, 5) with plantations (6) along its edges,
// meadows (10) on the flood plains and here and there, cropland (11) elsewhere.
// Deterministic; stateless, so thread-safe.

#include "app/demo/demo_area.h"
#include "app/demo/demo_terrain.h"
#include "app/demo/value_noise.h"

#include <cstdint>
#include <optional>

class TDemoLandCover {
public:
    std::uint8_t codeAt(TDemoPoint p, const TDemoGround& ground) const;

private:
    std::optional<std::uint8_t> town(TDemoPoint p) const;
    std::optional<std::uint8_t> forest(TDemoPoint p) const;
    std::uint8_t openLand(TDemoPoint p) const;

    TValueNoise townSites_{21};
    TValueNoise townEdge_{22};
    TValueNoise forest_{23};
    TValueNoise forestKind_{24};
    TValueNoise meadows_{25};
};

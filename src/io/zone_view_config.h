#pragma once
// zones.cfg in the working folder: how the window computes and draws the
// communication zones, kept between runs apart from tav.cfg (whose layout
// stays that of the input-data files). Two lines, one value each:
//   1  nodes per side of the zone grid: 65, 129, 257 or 513
//   2  1 to draw the zones as coloured rasters also on the 65 x 65 grid,
//      0 to draw them there as marks (finer grids are always rasters)

#include "core/zone_grid.h"

#include <filesystem>
#include <optional>
#include <string_view>

inline constexpr std::string_view kZoneViewConfigFile = "zones.cfg";

struct TZoneViewSettings {
    int gridSide = kZoneGridSide;
    bool rasterOnCoarsestGrid = false;

    bool drawsRaster() const { return rasterOnCoarsestGrid || gridSide != kZoneGridSide; }
    bool operator==(const TZoneViewSettings&) const = default;
};

// nullopt when the file is missing or cannot be opened (the caller keeps the
// defaults). Throws TavError naming the file and the line when a value is not
// one of those above.
std::optional<TZoneViewSettings> readZoneViewConfig(
    const std::filesystem::path& file = std::filesystem::path(kZoneViewConfigFile));

// The old file stays whole when writing fails. Throws TavError naming the file.
void writeZoneViewConfig(const TZoneViewSettings& settings,
                         const std::filesystem::path& file = std::filesystem::path(kZoneViewConfigFile));

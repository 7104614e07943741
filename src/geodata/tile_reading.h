#pragma once
// A tile archive of a GeoData folder read by the calculation's own readers
// (terrain/tiles.h): whether they refuse it, with their message, and how much
// of a terrain tile is void. `check`, a rerun of the builder and a rerun of
// fetch judge the tiles they find by this one reading.

#include <optional>
#include <string>

// Voids (no data) a terrain tile may hold before the builder and fetch count
// it as unfinished (exit status 1) and `check` as incomplete, unless the user
// allows them: 1 % of its samples.
inline constexpr double kTolerableVoidShare = 0.01;

struct TTileReading {
    bool exists = false;
    std::string problem;               // why the reader refuses the archive; "" when it reads it
    std::optional<double> voidShare;   // terrain read: voids among its samples, 0 ... 1
};

// `folder` is the GeoData folder (with or without a trailing '/'); `name` "N57E011".
TTileReading readTerrainArchive(const std::string& folder, const std::string& name);
TTileReading readCoverArchive(const std::string& folder, const std::string& name);

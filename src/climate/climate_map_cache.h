#pragma once
// TClimateMapCache: the nine ITU maps of a GeoData folder (geo_clim.h), read
// once and kept as long as their files stay as they were. Before handing the
// maps out it compares each file's size and last write time with those seen
// when the maps were read; a changed, added or removed file, or another
// folder, makes it read them again. The maps are never older than the files,
// and a folder whose maps cannot be read is reported every time it is asked
// for.
//
// Not thread-safe: one cache per owner (a link session); the maps it hands
// out may be read by many threads at once while the cache is not called.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "climate/geo_clim.h"

class TClimateMapCache {
public:
    // The maps under geoDataPath (ending with "/"); valid until the next call.
    // Throws TavError as readClimateMaps does; the kept maps are then dropped.
    const TClimateMaps& maps(const std::string& geoDataPath);

private:
    struct TFileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const TFileStamp&) const = default;
    };
    using TFolderStamp = std::vector<std::optional<TFileStamp>>;  // nullopt: the file cannot be looked at

    static TFolderStamp stampOf(const std::string& geoDataPath);

    std::string path_;
    TFolderStamp stamp_;
    std::optional<TClimateMaps> maps_;
};

#pragma once
// TClimateMapCache: the ITU maps of a GeoData folder, read once and kept as
// long as their files stay as they were: the nine maps of every calculation
// (geo_clim.h) and, apart from them, the five of the complete model
// (complete_model_maps.h), read only when asked for. Before handing maps out it
// compares each of their files' size and last write time with those seen when
// they were read; a changed, added or removed file, or another folder, makes it
// read them again. The maps are never older than the files, and a folder whose
// maps cannot be read is reported every time it is asked for.
//
// Not thread-safe: one cache per owner (a link session); the maps it hands
// out may be read by many threads at once while the cache is not called.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "climate/itu_map_files.h"

class TClimateMapCache {
public:
    // The nine maps under geoDataPath (ending with "/"); valid until the next
    // call. Throws TavError as readClimateMaps does; the kept maps are then dropped.
    const TClimateMaps& maps(const std::string& geoDataPath);

    // The five maps of the complete model, the same way; throws TavError as
    // readCompleteModelMaps does.
    const TCompleteModelMaps& completeModelMaps(const std::string& geoDataPath);

private:
    struct TFileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const TFileStamp&) const = default;
    };
    using TFolderStamp = std::vector<std::optional<TFileStamp>>;  // nullopt: the file cannot be looked at

    static TFolderStamp stampOf(const std::string& geoDataPath, std::span<const TItuMapFile> files);

    // Maps of one list of files and the stamp of the files they were read from.
    template <class Maps>
    struct TKept {
        std::string path;
        TFolderStamp stamp;
        std::optional<Maps> maps;
    };

    template <class Maps, class Read>
    static const Maps& keptOrRead(TKept<Maps>& kept, const std::string& geoDataPath,
                                  std::span<const TItuMapFile> files, Read read);

    TKept<TClimateMaps> climate_;
    TKept<TCompleteModelMaps> complete_;
};

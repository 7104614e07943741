#include "climate/climate_map_cache.h"

#include "climate/itu_map_files.h"

TClimateMapCache::TFolderStamp TClimateMapCache::stampOf(const std::string& geoDataPath) {
    TFolderStamp stamp;
    for (const TItuMapFile& file : kItuMapFiles) {
        const std::filesystem::path path = geoDataPath + file.name;
        std::error_code sizeError, timeError;
        const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, timeError);
        if (sizeError || timeError)
            stamp.emplace_back();
        else
            stamp.emplace_back(TFileStamp{size, written});
    }
    return stamp;
}

const TClimateMaps& TClimateMapCache::maps(const std::string& geoDataPath) {
    // Stamped before reading: a file written during the read has a newer stamp
    // at the next call, which then reads it again.
    TFolderStamp stamp = stampOf(geoDataPath);
    if (maps_ && geoDataPath == path_ && stamp == stamp_) return *maps_;
    maps_.reset();
    maps_ = readClimateMaps(geoDataPath);
    path_ = geoDataPath;
    stamp_ = std::move(stamp);
    return *maps_;
}

/*
 * Serves two independently kept sets of maps through one template. Each request stamps the set's
 * files and compares folder and stamp with those kept; a match returns the kept maps, anything
 * else reads the whole set again. The two sets share no state, so rereading one leaves the other
 * valid.
 */
#include "climate/climate_map_cache.h"

TClimateMapCache::TFolderStamp TClimateMapCache::stampOf(const std::string& geoDataPath,
                                                         std::span<const TItuMapFile> files) {
    TFolderStamp stamp;
    for (const TItuMapFile& file : files) {
        const std::filesystem::path path = geoDataPath + file.name;
        std::error_code sizeError, timeError;
        const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, timeError);
        // An empty entry holds the file's place, so stamps compare file by file and a file that
        // appears or vanishes changes the stamp.
        if (sizeError || timeError)
            stamp.emplace_back();
        else
            stamp.emplace_back(TFileStamp{size, written});
    }
    return stamp;
}

template <class Maps, class Read>
const Maps& TClimateMapCache::keptOrRead(TKept<Maps>& kept, const std::string& geoDataPath,
                                         std::span<const TItuMapFile> files, Read read) {
    // Stamped before reading: a file written during the read has a newer stamp
    // at the next call, which then reads it again.
    TFolderStamp stamp = stampOf(geoDataPath, files);
    if (kept.maps && geoDataPath == kept.path && stamp == kept.stamp) return *kept.maps;
    // Dropped before the read: if it throws, the old path and stamp remain but no maps do, so the
    // next call reads again.
    kept.maps.reset();
    kept.maps = read(geoDataPath);
    kept.path = geoDataPath;
    kept.stamp = std::move(stamp);
    return *kept.maps;
}

const TClimateMaps& TClimateMapCache::maps(const std::string& geoDataPath) {
    return keptOrRead(climate_, geoDataPath, kItuMapFiles, readClimateMaps);
}

const TCompleteModelMaps& TClimateMapCache::completeModelMaps(const std::string& geoDataPath) {
    return keptOrRead(complete_, geoDataPath, kCompleteModelMapFiles, readCompleteModelMaps);
}

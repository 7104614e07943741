/*
 * Loads the complete model's maps in two passes: first it checks that the files exist, then it
 * parses them into one record. A throw in either pass leaves the caller without a partial record.
 */
#include "climate/complete_model_maps.h"

#include <filesystem>

#include "base/tav_error.h"
#include "climate/itu_map.h"

namespace {

void requireMapFile(const std::string& geoDataPath, const TItuMapFile& file) {
    std::error_code ec;
    // With the error code a failed lookup does not throw but counts as a missing map.
    if (std::filesystem::exists(geoDataPath + file.name, ec)) return;
    std::string folder = geoDataPath;
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    throw TavError("В папке GeoData «" + folder + "» нет карты МСЭ-R «" + file.name +
                   "»: без неё полная модель P.2001 (тропосферное рассеяние и спорадический слой E) не считается. "
                   "Установите карты командой: tav-geodata itu --out " + folder + " --replace");
}

}  // namespace

TCompleteModelMaps readCompleteModelMaps(const std::string& geoDataPath) {
    for (const TItuMapFile& file : kCompleteModelMapFiles) requireMapFile(geoDataPath, file);
    TCompleteModelMaps maps;
    maps.tropoClim = TTropoClimMap::read(geoDataPath + kCompleteModelMapFiles[kTropoClim].name);
    for (std::size_t k = 0; k < maps.foEs.size(); ++k) {
        // Relies on the FoEs files standing consecutively in the list, in the order of foEs.
        const TItuMapFile& file = kCompleteModelMapFiles[kFoEs0p1 + k];
        maps.foEs[k] = readItuMap(geoDataPath + file.name, file);
    }
    return maps;
}

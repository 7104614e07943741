/*
 * Checks ITU maps against the grid each is listed with, reports what is wrong in a GeoData folder,
 * and copies a full set into one. checkItuMap is the common gate: installItuMaps runs it over
 * every source map before it touches the target, and ituMapProblems adds a comparison of digests
 * on top. The list kAllItuMapFiles drives both, so a map added there is checked, reported and
 * installed alike.
 */
#include "geodata/itu_maps.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "climate/itu_map.h"
#include "climate/itu_map_digest.h"
#include "climate/map_numbers.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "io/shipped_data.h"
#include "io/text_file.h"

namespace {

namespace fs = std::filesystem;

// The largest map is about 2 MB: anything far beyond that is not one, and its
// tail is never read.
constexpr std::uintmax_t kMaxMapFileBytes = 64u << 20;

void requireMapSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(path, error);
    // A size that cannot be had is let through here; opening the file is left to the reader, which
    // runs next.
    if (!error && bytes > kMaxMapFileBytes)
        throw TavError("Файл карты МСЭ-R «" + path + "» занимает " + std::to_string(bytes >> 20) +
                       " МиБ, а карта — не больше 64 МиБ: это не карта МСЭ-R.");
}

// "ITU/h0.txt" -> "h0.txt"
std::string fileNameOf(const TItuMapFile& map) { return fs::path(map.name).filename().string(); }

// Through a fresh temporary file beside `to`, so nothing planted there is
// followed and a failure leaves the old map whole.
void copyIntoPlace(const fs::path& from, const fs::path& to) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(from, error);
    if (error || bytes > kMaxMapFileBytes)
        throw TavError("Карту МСЭ-R «" + from.string() + "» не удаётся прочитать" +
                       (error ? ": " + error.message() : std::string(": файл больше 64 МиБ")) + ".");
    std::string content(bytes, '\0');
    std::ifstream in(from, std::ios::binary);
    // The read has to deliver all the bytes counted above: a file that shrank in between fails
    // here, before the old map is replaced.
    if (!in.read(content.data(), static_cast<std::streamsize>(bytes)))
        throw TavError("Карту МСЭ-R «" + from.string() + "» не удаётся прочитать.");
    replaceFileContent(to, content);
}

}  // namespace

void checkItuMap(const std::string& path, const TItuMapFile& map) {
    requireMapSize(path);
    readItuMap(path, map);
    // The size check comes first so that a huge file is never parsed. Numbers left after the grid
    // mean a finer grid, whose first values would otherwise pass as a whole map.
    if (tokensFollowGrid(path, map.gridValues()))
        throw TavError("Файл карты МСЭ-R «" + path + "»: после " + std::to_string(map.gridValues()) +
                       " чисел сетки с шагом " + formatGeneral(map.deltaDeg) +
                       "° идут ещё числа: это карта другой сетки.");
}

std::vector<std::string> ituMapProblems(const std::string& geoDataFolder) {
    std::vector<std::string> problems;
    for (const TItuMapFile& map : kAllItuMapFiles) {
        try {
            const std::string path = (fs::path(geoDataFolder) / map.name).string();
            checkItuMap(path, map);
            // Reached only when the map has passed checkItuMap, so a differing digest means a
            // well-formed map with other values, such as rounded ones.
            if (mapValueDigest(readItuMap(path, map).values) != exactMapDigest(map))
                problems.push_back("«" + path + "» не точная карта МСЭ-R (её значения отличаются от карты МСЭ-R, "
                                   "возможно, округлены прежней версией программы); установите точные карты: "
                                   "tav-geodata itu --out " + geoDataFolder + " --replace.");
        } catch (const TavError& error) {
            // The error becomes this map's message and the loop goes on, so one bad map does not
            // hide the next.
            problems.push_back(error.what());
        }
    }
    return problems;
}

int installItuMaps(const std::string& fromFolder, const std::string& geoDataFolder, TMapInstall install) {
    // A separate pass over all sources, ahead of creating the folder: one bad map stops the
    // install while the target is still untouched.
    for (const TItuMapFile& map : kAllItuMapFiles) checkItuMap((fs::path(fromFolder) / fileNameOf(map)).string(), map);
    const fs::path ituFolder = fs::path(geoDataFolder) / "ITU";
    std::error_code error;
    fs::create_directories(ituFolder, error);
    if (error) throw TavError("Папку «" + ituFolder.string() + "» не удаётся создать: " + error.message() + ".");
    int kept = 0;
    for (const TItuMapFile& map : kAllItuMapFiles) {
        const fs::path to = ituFolder / fileNameOf(map);
        // If the existence test itself fails it yields false, and the map is copied as though it
        // were absent.
        if (install == TMapInstall::keepPresent && fs::exists(to, error)) {
            ++kept;
            continue;
        }
        copyIntoPlace(fs::path(fromFolder) / fileNameOf(map), to);
    }
    return kept;
}

std::string projectItuFolder() { return shippedData().ituFolder; }

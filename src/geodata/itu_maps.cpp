#include "geodata/itu_maps.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "climate/itu_map_files.h"
#include "climate/map_numbers.h"
#include "core/number_format.h"
#include "core/tav_error.h"
#include "geodata/class_table.h"

namespace {

namespace fs = std::filesystem;

std::size_t tokenCount(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::size_t count = 0;
    bool inToken = false;
    for (std::istreambuf_iterator<char> c(file), end; c != end; ++c) {
        const bool blank = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\v' || *c == '\f';
        count += !blank && !inToken;
        inToken = !blank;
    }
    return count;
}

// "ITU/h0.txt" -> "h0.txt"
std::string fileNameOf(const TItuMapFile& map) { return fs::path(map.name).filename().string(); }

void copyIntoPlace(const fs::path& from, const fs::path& to) {
    const fs::path part = to.string() + ".part";
    std::error_code error;
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(part, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw TavError("Карту ITU «" + to.string() + "» не удаётся записать: " + error.message() + ".");
    }
}

}  // namespace

void checkItuMap(const std::string& path, double deltaDeg) {
    const TItuMapFile map{path.c_str(), deltaDeg};
    readMapNumbers(path, map.gridValues());
    const std::size_t count = tokenCount(path);
    if (count != map.gridValues())
        throw TavError("Файл карты ITU «" + path + "» содержит " + std::to_string(count) + " чисел, а сетка с шагом " +
                       formatGeneral(deltaDeg) + "° — ровно " + std::to_string(map.gridValues()) +
                       ": это карта другой сетки.");
}

std::vector<std::string> ituMapProblems(const std::string& geoDataFolder) {
    std::vector<std::string> problems;
    for (const TItuMapFile& map : kItuMapFiles) {
        try {
            checkItuMap((fs::path(geoDataFolder) / map.name).string(), map.deltaDeg);
        } catch (const TavError& error) {
            problems.push_back(error.what());
        }
    }
    return problems;
}

void installItuMaps(const std::string& fromFolder, const std::string& geoDataFolder) {
    for (const TItuMapFile& map : kItuMapFiles) checkItuMap((fs::path(fromFolder) / fileNameOf(map)).string(), map.deltaDeg);
    const fs::path ituFolder = fs::path(geoDataFolder) / "ITU";
    std::error_code error;
    fs::create_directories(ituFolder, error);
    if (error) throw TavError("Папку «" + ituFolder.string() + "» не удаётся создать: " + error.message() + ".");
    for (const TItuMapFile& map : kItuMapFiles)
        copyIntoPlace(fs::path(fromFolder) / fileNameOf(map), ituFolder / fileNameOf(map));
}

std::string projectItuFolder() { return projectDataFolder() + "ITU/"; }

#include "geodata/itu_maps.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "climate/itu_map_files.h"
#include "climate/map_numbers.h"
#include "core/number_format.h"
#include "core/tav_error.h"
#include "io/shipped_data.h"
#include "io/text_file.h"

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

// The largest map is about 2 MB: anything far beyond that is not one.
constexpr std::uintmax_t kMaxMapFileBytes = 64u << 20;

// Through a fresh temporary file beside `to`, so nothing planted there is
// followed and a failure leaves the old map whole.
void copyIntoPlace(const fs::path& from, const fs::path& to) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(from, error);
    if (error || bytes > kMaxMapFileBytes)
        throw TavError("Карту ITU «" + from.string() + "» не удаётся прочитать" +
                       (error ? ": " + error.message() : std::string(": файл больше 64 МиБ")) + ".");
    std::string content(bytes, '\0');
    std::ifstream in(from, std::ios::binary);
    if (!in.read(content.data(), static_cast<std::streamsize>(bytes)))
        throw TavError("Карту ITU «" + from.string() + "» не удаётся прочитать.");
    replaceFileContent(to, content);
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

std::string projectItuFolder() { return shippedData().ituFolder; }

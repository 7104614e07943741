#include "geodata/folder_check.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>

#include "base/tav_error.h"
#include "geodata/itu_maps.h"
#include "terrain/tiles.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTerrainBytes = 2 * static_cast<std::size_t>(kTileSide) * kTileSide;

struct TArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TEntryClose {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Share of void samples in a terrain archive, read in memory.
double voidShareOf(const fs::path& archivePath, const std::string& entryName) {
    int error = 0;
    const std::unique_ptr<zip_t, TArchiveClose> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (!archive) throw TavError("архив не читается");
    const std::unique_ptr<zip_file_t, TEntryClose> entry(zip_fopen(archive.get(), entryName.c_str(), 0));
    if (!entry) throw TavError("в архиве нет файла " + entryName);
    std::vector<unsigned char> bytes(kTerrainBytes);
    if (zip_fread(entry.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
        throw TavError("файл " + entryName + " короче 1201 × 1201 высот");
    std::size_t voids = 0;
    for (std::size_t k = 0; k < bytes.size(); k += 2) voids += bytes[k] == 0x80 && bytes[k + 1] == 0x00;
    return static_cast<double>(voids) / (kTerrainBytes / 2);
}

std::vector<TTileCorner> tilesInFolder(const fs::path& folder) {
    static const std::regex kName(R"(([NS])(\d{2})([EW])(\d{3})\.(hgt|lcv)\.zip)");
    std::set<TTileCorner> tiles;
    for (const char* sub : {"SRTM3", "LCV"}) {
        std::error_code error;
        for (const auto& file : fs::directory_iterator(folder / sub, error)) {
            std::smatch m;
            const std::string name = file.path().filename().string();
            if (!std::regex_match(name, m, kName)) continue;
            const int lat = std::stoi(m[2]) * (m[1] == "S" ? -1 : 1);
            const int lon = std::stoi(m[4]) * (m[3] == "W" ? -1 : 1);
            tiles.insert({lat, lon});
        }
    }
    return {tiles.begin(), tiles.end()};
}

// What the calculation's reader says about an archive ("" when it reads it):
// the same limits, the same messages.
template <class TRead>
std::string readerProblem(TRead read) {
    try {
        read();
        return {};
    } catch (const TavError& error) {
        return error.what();
    }
}

TTileStatus statusOf(const fs::path& folder, TTileCorner corner) {
    TTileStatus status;
    status.name = tileName(corner.latDeg, corner.lonDeg);
    const fs::path terrain = folder / "SRTM3" / (status.name + ".hgt.zip");
    std::error_code ignored;
    status.terrain = fs::exists(terrain, ignored);
    status.landCover = fs::exists(folder / "LCV" / (status.name + ".lcv.zip"), ignored);
    const std::string geoDataPath = folder.string() + "/";
    if (status.landCover)
        status.coverProblem = readerProblem([&] { loadCoverTile(geoDataPath, status.name); });
    if (!status.terrain) return status;
    status.terrainProblem = readerProblem([&] { loadTerrainTile(geoDataPath, status.name); });
    if (status.terrainProblem.empty())
        status.terrainProblem = readerProblem([&] { status.voidShare = voidShareOf(terrain, status.name + ".hgt"); });
    return status;
}

}  // namespace

bool TFolderReport::complete() const {
    const auto usable = [](const TTileStatus& t) {
        return t.terrain && t.terrainProblem.empty() && t.landCover && t.coverProblem.empty();
    };
    return ituProblems.empty() && std::ranges::all_of(tiles, usable);
}

TFolderReport checkGeoDataFolder(const std::string& folder, const std::optional<TGeoBounds>& area) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw TavError("Папка GeoData «" + folder + "» не найдена.");
    if (area) requireValidBounds(*area, "Параметр «--bounds»");
    TFolderReport report;
    for (TTileCorner corner : area ? tilesTouchedBy(*area) : tilesInFolder(folder))
        report.tiles.push_back(statusOf(folder, corner));
    report.ituProblems = ituMapProblems(folder);
    return report;
}

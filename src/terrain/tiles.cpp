#include "terrain/tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <vector>

#include "core/tav_error.h"
#include "terrain/zip_extract.h"

namespace {

const std::filesystem::path kWorkFolder = "tmp/";

constexpr std::int16_t kVoid = -32768;

// The tile file as unpacked into the work folder; deleted when this goes.
class TUnpackedTileFile {
public:
    TUnpackedTileFile(const std::string& archivePath, const std::string& entryName)
        : archivePath_(archivePath), entryName_(entryName), path_(kWorkFolder / entryName) {
        const std::vector<std::string> written = extractArchive(archivePath, kWorkFolder);
        if (std::find(written.begin(), written.end(), entryName) == written.end())
            throw TavError("В архиве " + archivePath + " нет файла " + entryName + ".");
    }
    ~TUnpackedTileFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TUnpackedTileFile(const TUnpackedTileFile&) = delete;
    TUnpackedTileFile& operator=(const TUnpackedTileFile&) = delete;

    std::uintmax_t size() const {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path_, error);
        if (error) throw readError(error.message());
        return bytes;
    }

    // Fills `destination` from the start of the file.
    void read(std::span<std::byte> destination) const {
        std::ifstream file(path_, std::ios::binary);
        if (!file) throw readError("файл не открывается");
        file.read(reinterpret_cast<char*>(destination.data()), static_cast<std::streamsize>(destination.size()));
        const auto got = static_cast<std::size_t>(file.gcount());
        if (got < destination.size())
            throw readError("в нём " + std::to_string(got) + " байт, а нужно не меньше " +
                            std::to_string(destination.size()));
    }

private:
    TavError readError(const std::string& what) const {
        return TavError("Файл " + entryName_ + " из архива " + archivePath_ + " не читается: " + what + ".");
    }

    std::string archivePath_;
    std::string entryName_;
    std::filesystem::path path_;
};

bool archiveExists(const std::string& archivePath) {
    std::error_code ignored;
    return std::filesystem::exists(archivePath, ignored);
}

// Turns the big-endian samples as read from the file into heights; a void
// takes the height before it in file order.
void decodeTerrain(std::span<std::int16_t> samples) {
    std::int16_t previous = 0;
    for (std::int16_t& sample : samples) {
        const auto bytes = std::bit_cast<std::array<unsigned char, 2>>(sample);
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]));
        previous = value == kVoid ? previous : value;
        sample = previous;
    }
}

int coverResolution(std::uintmax_t fileSize) {
    switch (fileSize) {
        case 361 * 361: return 360;
        case 1201 * 1201: return 1200;
        case 3601 * 3601: return 3600;
        default: return 120;
    }
}

// Source sample nearest to tile sample k (3 arc-seconds) at the given resolution.
int sourceIndex(int k, int res) {
    switch (res) {
        case 1200: return k;
        case 3600: return 3 * k;
        case 360: return static_cast<int>(std::nearbyint(3.0 * k / 10.0));
        default: return static_cast<int>(std::nearbyint(3.0 * k / 30.0));
    }
}

TCoverTile resampleCover(std::span<const unsigned char> source, int res) {
    std::vector<std::size_t> index(kTileSide);
    for (int k = 0; k < kTileSide; ++k) index[static_cast<std::size_t>(k)] = static_cast<std::size_t>(sourceIndex(k, res));
    const std::size_t sourceSide = static_cast<std::size_t>(res) + 1;
    TCoverTile tile = TCoverTile::forOverwrite(kTileSide, kTileSide);
    for (int row = 0; row < kTileSide; ++row) {
        const unsigned char* sourceRow = source.data() + index[static_cast<std::size_t>(row)] * sourceSide;
        const std::span<std::uint8_t> out = tile.row(row);
        for (std::size_t col = 0; col < out.size(); ++col) out[col] = sourceRow[index[col]];
    }
    return tile;
}

}  // namespace

std::string tileName(std::int32_t latDeg, std::int32_t lonDeg) {
    const long long latAbs = std::llabs(latDeg);
    const long long lonAbs = std::llabs(lonDeg);
    std::string name = latDeg >= 0 ? "N" : "S";
    if (latAbs < 10) name += "0";
    name += std::to_string(latAbs);
    name += lonDeg >= 0 ? "E" : "W";
    if (lonAbs < 10) name += "00";
    else if (lonAbs < 100) name += "0";
    name += std::to_string(lonAbs);
    return name;
}

TTerrainTile loadTerrainTile(const std::string& geoDataPath, const std::string& name) {
    const std::string archivePath = geoDataPath + "/SRTM3/" + name + ".hgt" + ".zip";
    if (!archiveExists(archivePath)) return TTerrainTile(kTileSide, kTileSide);
    const TUnpackedTileFile file(archivePath, name + ".hgt");
    TTerrainTile tile = TTerrainTile::forOverwrite(kTileSide, kTileSide);
    file.read(std::as_writable_bytes(tile.values()));
    decodeTerrain(tile.values());
    return tile;
}

TCoverTile loadCoverTile(const std::string& geoDataPath, const std::string& name) {
    const std::string archivePath = geoDataPath + "LCV/" + name + ".lcv" + ".zip";
    if (!archiveExists(archivePath)) return TCoverTile(kTileSide, kTileSide);
    const TUnpackedTileFile file(archivePath, name + ".lcv");
    const int res = coverResolution(file.size());
    const std::size_t sourceSide = static_cast<std::size_t>(res) + 1;
    const std::size_t sourceCells = sourceSide * sourceSide;
    const auto source = std::make_unique_for_overwrite<unsigned char[]>(sourceCells);
    file.read(std::as_writable_bytes(std::span(source.get(), sourceCells)));
    return resampleCover({source.get(), sourceCells}, res);
}

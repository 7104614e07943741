#include "terrain/tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/tav_error.h"
#include "terrain/zip_extract.h"

namespace {

const std::filesystem::path kWorkFolder = "tmp/";

// What unpacking may write. A tile entry is kept as far as its reader can use
// it; anything longer than a tile with a generous tail refuses the archive, and
// the other entries (a readme, a licence) together get a small allowance.
constexpr std::uint64_t kTileMaxBytes = 64 << 20;
constexpr std::uint64_t kOtherEntriesMaxBytes = 1 << 20;

constexpr std::int16_t kVoid = -32768;
constexpr std::size_t kTerrainRowBytes = 2 * kTileSide;
constexpr std::uint64_t kTerrainKeepBytes = kTerrainRowBytes * kTileSide;
// One byte past the largest land-cover grid, so that a longer file still reads
// as "any other size" (30 arc-seconds) from what was written.
constexpr std::uint64_t kCoverKeepBytes = 3601 * 3601 + 1;

// The tile file as unpacked into the work folder, open for reading; deleted
// when this goes.
class TUnpackedTileFile {
public:
    TUnpackedTileFile(const std::string& archivePath, const std::string& entryName, std::uint64_t keepBytes)
        : archivePath_(archivePath), entryName_(entryName), path_(kWorkFolder / entryName) {
        const std::vector<std::string> written =
            extractArchive(archivePath, kWorkFolder, {entryName, keepBytes, kTileMaxBytes, kOtherEntriesMaxBytes});
        if (std::find(written.begin(), written.end(), entryName) == written.end())
            throw TavError("В архиве " + archivePath + " нет файла " + entryName + ".");
        file_.open(path_, std::ios::binary);
        std::error_code error;
        size_ = std::filesystem::file_size(path_, error);
        if (!file_ || error) throw readError("файл не открывается");
    }
    ~TUnpackedTileFile() {
        file_.close();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TUnpackedTileFile(const TUnpackedTileFile&) = delete;
    TUnpackedTileFile& operator=(const TUnpackedTileFile&) = delete;

    std::uintmax_t size() const { return size_; }

    void requireSize(std::uintmax_t needed) const {
        if (size_ < needed)
            throw readError("в нём " + std::to_string(size_) + " байт, а нужно не меньше " + std::to_string(needed));
    }

    // The next bytes of the file, in order.
    void read(unsigned char* destination, std::size_t count) {
        file_.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
        if (static_cast<std::size_t>(file_.gcount()) != count) throw readError("чтение прервалось");
    }

private:
    TavError readError(const std::string& what) const {
        return TavError("Файл " + entryName_ + " из архива " + archivePath_ + " не читается: " + what + ".");
    }

    std::string archivePath_;
    std::string entryName_;
    std::filesystem::path path_;
    std::ifstream file_;
    std::uintmax_t size_ = 0;
};

bool archiveExists(const std::string& archivePath) {
    std::error_code ignored;
    return std::filesystem::exists(archivePath, ignored);
}

template <class T>
void fillRows(const TTileRowTarget<T>& rowTarget, T value) {
    for (int row = 0; row < kTileSide; ++row) std::ranges::fill(rowTarget(row), value);
}

// Big-endian heights in file order; a void takes the height before it in file
// order, carried across row ends (0 before the first sample).
void decodeTerrain(TUnpackedTileFile& file, const TTileRowTarget<std::int16_t>& rowTarget) {
    file.requireSize(kTerrainKeepBytes);
    std::array<unsigned char, kTerrainRowBytes> bytes;
    std::int16_t previous = 0;
    for (int row = 0; row < kTileSide; ++row) {
        file.read(bytes.data(), bytes.size());
        const std::span<std::int16_t> out = rowTarget(row);
        for (std::size_t col = 0; col < out.size(); ++col) {
            const auto value = static_cast<std::int16_t>(
                static_cast<std::uint16_t>((bytes[2 * col] << 8) | bytes[2 * col + 1]));
            previous = value == kVoid ? previous : value;
            out[col] = previous;
        }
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

// Reads the (res + 1)^2 source codes and resamples them to 1201 x 1201.
void decodeCover(TUnpackedTileFile& file, const TTileRowTarget<std::uint8_t>& rowTarget) {
    const int res = coverResolution(file.size());
    const std::size_t sourceSide = static_cast<std::size_t>(res) + 1;
    file.requireSize(sourceSide * sourceSide);
    const auto source = std::make_unique_for_overwrite<unsigned char[]>(sourceSide * sourceSide);
    file.read(source.get(), sourceSide * sourceSide);
    std::array<std::size_t, kTileSide> index;
    for (int k = 0; k < kTileSide; ++k) index[static_cast<std::size_t>(k)] = static_cast<std::size_t>(sourceIndex(k, res));
    for (int row = 0; row < kTileSide; ++row) {
        const unsigned char* sourceRow = source.get() + index[static_cast<std::size_t>(row)] * sourceSide;
        const std::span<std::uint8_t> out = rowTarget(row);
        for (std::size_t col = 0; col < out.size(); ++col) out[col] = sourceRow[index[col]];
    }
}

template <class T, class TDecoder>
void readTile(const std::string& archivePath, const std::string& entryName, std::uint64_t keepBytes,
              const TTileRowTarget<T>& rowTarget, TDecoder decode) {
    if (!archiveExists(archivePath)) return fillRows<T>(rowTarget, 0);
    TUnpackedTileFile file(archivePath, entryName, keepBytes);
    decode(file, rowTarget);
}

template <class T>
TTileRowTarget<T> rowsOf(TGrid2D<T>& tile) {
    return [&tile](int row) { return tile.row(row); };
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

std::string terrainArchivePath(const std::string& geoDataPath, const std::string& name) {
    return geoDataPath + "/SRTM3/" + name + ".hgt" + ".zip";
}

std::string coverArchivePath(const std::string& geoDataPath, const std::string& name) {
    return geoDataPath + "LCV/" + name + ".lcv" + ".zip";
}

void readTerrainTile(const std::string& geoDataPath, const std::string& name,
                     const TTileRowTarget<std::int16_t>& rowTarget) {
    readTile(terrainArchivePath(geoDataPath, name), name + ".hgt", kTerrainKeepBytes, rowTarget, decodeTerrain);
}

void readCoverTile(const std::string& geoDataPath, const std::string& name,
                   const TTileRowTarget<std::uint8_t>& rowTarget) {
    readTile(coverArchivePath(geoDataPath, name), name + ".lcv", kCoverKeepBytes, rowTarget, decodeCover);
}

TTerrainTile loadTerrainTile(const std::string& geoDataPath, const std::string& name) {
    TTerrainTile tile = TTerrainTile::forOverwrite(kTileSide, kTileSide);
    readTerrainTile(geoDataPath, name, rowsOf(tile));
    return tile;
}

TCoverTile loadCoverTile(const std::string& geoDataPath, const std::string& name) {
    TCoverTile tile = TCoverTile::forOverwrite(kTileSide, kTileSide);
    readCoverTile(geoDataPath, name, rowsOf(tile));
    return tile;
}

#include "terrain/tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/tav_error.h"
#include "terrain/zip_entry.h"

namespace {

// What reading may hold. A tile entry is kept as far as its reader can use it;
// anything longer than a tile with a generous tail refuses the archive.
constexpr std::uint64_t kTileMaxBytes = 64 << 20;

constexpr std::int16_t kVoid = -32768;
constexpr std::size_t kTerrainRowBytes = 2 * kTileSide;
constexpr std::uint64_t kTerrainKeepBytes = kTerrainRowBytes * kTileSide;
// One byte past the largest land-cover grid, so that a longer file is told
// from one of exactly that grid's size.
constexpr std::uint64_t kCoverKeepBytes = 3601 * 3601 + 1;

// The tile file as read from its archive into memory, read in order.
class TTileFile {
public:
    TTileFile(const std::string& archivePath, const std::string& entryName, std::uint64_t keepBytes)
        : archivePath_(archivePath), entryName_(entryName),
          bytes_(readZipEntry(archivePath, {entryName, keepBytes, kTileMaxBytes})) {}

    std::size_t size() const { return bytes_.size(); }

    TavError readError(const std::string& what) const {
        return TavError("Файл " + entryName_ + " из архива " + archivePath_ + " не читается: " + what + ".");
    }

    void requireSize(std::size_t needed) const {
        if (bytes_.size() < needed)
            throw readError("в нём " + std::to_string(bytes_.size()) + " байт, а нужно не меньше " +
                            std::to_string(needed));
    }

    // The next `count` bytes of the file (requireSize has checked that they are there).
    const unsigned char* next(std::size_t count) {
        if (bytes_.size() - position_ < count) throw readError("чтение прервалось");
        const unsigned char* start = bytes_.data() + position_;
        position_ += count;
        return start;
    }

private:
    std::string archivePath_;
    std::string entryName_;
    std::vector<unsigned char> bytes_;
    std::size_t position_ = 0;
};

bool archiveExists(const std::string& archivePath) {
    std::error_code ignored;
    return std::filesystem::exists(archivePath, ignored);
}

template <class T>
void fillRows(const TTileRowTarget<T>& rowTarget, T value) {
    for (int row = 0; row < kTileSide; ++row) std::ranges::fill(rowTarget(row), value);
}

void markVoid(TTileVoids& voids, std::size_t sample) {
    if (voids.mask.empty()) voids.mask.resize(static_cast<std::size_t>(kTileSide) * kTileSide);
    voids.mask[sample] = true;
    ++voids.count;
}

// Big-endian heights in file order; a void takes the height before it in file
// order, carried across row ends (0 before the first sample).
TTileVoids decodeTerrain(TTileFile& file, const TTileRowTarget<std::int16_t>& rowTarget) {
    file.requireSize(kTerrainKeepBytes);
    TTileVoids voids;
    std::int16_t previous = 0;
    for (int row = 0; row < kTileSide; ++row) {
        const unsigned char* bytes = file.next(kTerrainRowBytes);
        const std::span<std::int16_t> out = rowTarget(row);
        for (std::size_t col = 0; col < out.size(); ++col) {
            const auto value = static_cast<std::int16_t>(
                static_cast<std::uint16_t>((bytes[2 * col] << 8) | bytes[2 * col + 1]));
            if (value == kVoid) markVoid(voids, static_cast<std::size_t>(row) * kTileSide + col);
            previous = value == kVoid ? previous : value;
            out[col] = previous;
        }
    }
    return voids;
}

// The grid a land-cover file's size tells; a file of no grid's size is refused
// rather than read as some grid from its start.
int coverResolution(const TTileFile& file) {
    switch (file.size()) {
        case 121 * 121: return 120;
        case 361 * 361: return 360;
        case 1201 * 1201: return 1200;
        case 3601 * 3601: return 3600;
        default: {
            const std::string size = file.size() >= kCoverKeepBytes ? "больше " + std::to_string(kCoverKeepBytes - 1)
                                                                    : std::to_string(file.size());
            throw file.readError("в нём " + size +
                                 " байт, а сетки покрова занимают ровно 121 × 121, 361 × 361, 1201 × 1201 или "
                                 "3601 × 3601 байт (30, 10, 3 или 1 угловая секунда)");
        }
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
void decodeCover(TTileFile& file, const TTileRowTarget<std::uint8_t>& rowTarget) {
    const int res = coverResolution(file);
    const std::size_t sourceSide = static_cast<std::size_t>(res) + 1;
    const unsigned char* source = file.next(sourceSide * sourceSide);
    std::array<std::size_t, kTileSide> index;
    for (int k = 0; k < kTileSide; ++k) index[static_cast<std::size_t>(k)] = static_cast<std::size_t>(sourceIndex(k, res));
    for (int row = 0; row < kTileSide; ++row) {
        const unsigned char* sourceRow = source + index[static_cast<std::size_t>(row)] * sourceSide;
        const std::span<std::uint8_t> out = rowTarget(row);
        for (std::size_t col = 0; col < out.size(); ++col) out[col] = sourceRow[index[col]];
    }
}

// What the decoder returns, or its default for a missing archive.
template <class T, class TDecoder>
auto readTile(const std::string& archivePath, const std::string& entryName, std::uint64_t keepBytes,
              const TTileRowTarget<T>& rowTarget, TDecoder decode) {
    using TDecoded = decltype(decode(std::declval<TTileFile&>(), rowTarget));
    if (!archiveExists(archivePath)) {
        fillRows<T>(rowTarget, 0);
        return TDecoded();
    }
    TTileFile file(archivePath, entryName, keepBytes);
    return decode(file, rowTarget);
}

template <class T>
TTileRowTarget<T> rowsOf(TGrid2D<T>& tile) {
    return [&tile](int row) { return tile.row(row); };
}

}  // namespace

std::string tileNameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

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

TTileVoids readTerrainTile(const std::string& geoDataPath, const std::string& name,
                           const TTileRowTarget<std::int16_t>& rowTarget) {
    return readTile(terrainArchivePath(geoDataPath, name), name + ".hgt", kTerrainKeepBytes, rowTarget, decodeTerrain);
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

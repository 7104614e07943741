#pragma once
// Small rasters written with GDAL inside the tests, a scratch folder of the
// test's own, and the raw samples of a written tile (voids left as -32768).

#include <gdal.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TRasterLayout {
    int epsg = 4326;
    std::array<double, 6> geoTransform{};  // GDAL's: x0, dx, 0, y0, 0, dy
    int width = 0, height = 0;
    GDALDataType type = GDT_Int16;
    std::optional<double> noData;
    bool withSrs = true;
};

// value(col, row) gives each pixel.
void writeGeoTiff(const std::string& path, const TRasterLayout& layout, const std::function<double(int, int)>& value);

// The same raster as a Cloud Optimized GeoTIFF (tiles of blockSize pixels,
// DEFLATE, overviews down to one block), as the public buckets publish.
void writeCog(const std::string& path, const TRasterLayout& layout, const std::function<double(int, int)>& value,
              int blockSize);

// A file's bytes.
std::string fileBytes(const std::filesystem::path& path);

// A raster of pixels 3"/k wide whose pixel centres fall on the 3" samples of
// the tiles when k = 1 (and on every k-th pixel otherwise), starting at the
// north-west sample (northLat, westLon), `columns` x `rows` pixels.
TRasterLayout geographicGrid(double northLat, double westLon, int columns, int rows, int pixelsPerSample = 1);

// The entry of a tile archive as written: 1201 x 1201 heights row after row,
// big-endian in the file, or 1201 x 1201 codes.
std::vector<std::int16_t> rawTerrainTile(const std::string& archivePath, const std::string& entryName);
std::vector<std::uint8_t> rawCoverTile(const std::string& archivePath, const std::string& entryName);

// Every file below `folder` with its bytes, to show that a refused command
// changed nothing.
using TFolderSnapshot = std::vector<std::pair<std::string, std::string>>;
TFolderSnapshot snapshotOf(const std::filesystem::path& folder);

// A folder of its own below the working folder, removed afterwards.
class TScratchFolder {
public:
    explicit TScratchFolder(const std::string& name);
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline constexpr double kSampleDeg = 1.0 / 1200;
inline std::size_t sampleIndex(int row, int col) { return static_cast<std::size_t>(row) * 1201 + static_cast<std::size_t>(col); }

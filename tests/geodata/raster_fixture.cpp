/*
 * Builds small GDAL rasters as test input and reads back the tiles and files that the code under
 * test produced. Pixel values come from a callback, and geographicGrid lines the pixels up with
 * the tile samples, so a test can work out the value expected at each sample. Tile archives are
 * read through GDAL's /vsizip/ file system and returned as raw samples. Failures to create, open
 * or fully read such a file throw std::runtime_error.
 */
#include "geodata/raster_fixture.h"

#include <cpl_vsi.h>
#include <ogr_srs_api.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Reads the first `size` bytes of the entry; an entry with fewer throws, so callers can index the
// result without checking its length.
std::vector<unsigned char> entryBytes(const std::string& archivePath, const std::string& entryName, std::size_t size) {
    const std::string path = "/vsizip/" + archivePath + "/" + entryName;
    VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path);
    std::vector<unsigned char> bytes(size);
    const std::size_t got = VSIFReadL(bytes.data(), 1, size, file);
    VSIFCloseL(file);
    if (got != size) throw std::runtime_error("short entry " + path);
    return bytes;
}

}  // namespace

void writeGeoTiff(const std::string& path, const TRasterLayout& layout, const std::function<double(int, int)>& value) {
    GDALAllRegister();
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), layout.width, layout.height, 1,
                                      layout.type, nullptr);
    if (!dataset) throw std::runtime_error("cannot create " + path);
    // The cast is there only because GDAL's C interface takes a non-const pointer.
    GDALSetGeoTransform(dataset, const_cast<double*>(layout.geoTransform.data()));
    if (layout.withSrs) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(srs, layout.epsg);
        GDALSetSpatialRef(dataset, srs);
        // The dataset keeps its own copy of the reference system, so this one is released here.
        OSRDestroySpatialReference(srs);
    }
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    if (layout.noData) GDALSetRasterNoDataValue(band, *layout.noData);
    std::vector<double> row(static_cast<std::size_t>(layout.width));
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) row[static_cast<std::size_t>(x)] = value(x, y);
        // Rows are handed over as doubles and GDAL converts them to the band's type, so for
        // integer types values are rounded and clamped to the range.
        if (GDALRasterIO(band, GF_Write, 0, y, layout.width, 1, row.data(), layout.width, 1, GDT_Float64, 0, 0) != CE_None)
            throw std::runtime_error("cannot write " + path);
    }
    // Closing flushes the pixels and the header; the file is complete for other readers only after
    // this.
    GDALClose(dataset);
}

void writeCog(const std::string& path, const TRasterLayout& layout, const std::function<double(int, int)>& value,
              int blockSize) {
    // GDAL's COG driver can only copy an existing dataset, so the raster is first written as an
    // ordinary GeoTIFF beside the target.
    const std::string plain = path + ".plain.tif";
    writeGeoTiff(plain, layout, value);
    GDALDatasetH source = GDALOpen(plain.c_str(), GA_ReadOnly);
    const std::string block = "BLOCKSIZE=" + std::to_string(blockSize);
    const char* options[] = {block.c_str(), "COMPRESS=DEFLATE", nullptr};
    GDALDatasetH cog = GDALCreateCopy(GDALGetDriverByName("COG"), path.c_str(), source, FALSE,
                                      const_cast<char**>(options), nullptr, nullptr);
    // The source is closed and removed before the result is checked, so a failed copy leaves no
    // plain file behind.
    GDALClose(source);
    std::filesystem::remove(plain);
    if (!cog) throw std::runtime_error("cannot create " + path);
    GDALClose(cog);
}

std::string fileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TRasterLayout geographicGrid(double northLat, double westLon, int columns, int rows, int pixelsPerSample) {
    const double pixel = kSampleDeg / pixelsPerSample;
    TRasterLayout layout;
    // GDAL's origin is the outer corner of the first pixel, so it is moved half a pixel north-west
    // to put the centre on the sample. With westLon 37 and one pixel per sample, x0 is 37 - 1/2400
    // and the first centre is 37. With four, pixels are 1/4800 degree wide and column 4 is centred
    // on the next sample, 37 + 1/1200.
    layout.geoTransform = {westLon - pixel / 2, pixel, 0, northLat + pixel / 2, 0, -pixel};
    layout.width = columns;
    layout.height = rows;
    return layout;
}

std::vector<std::int16_t> rawTerrainTile(const std::string& archivePath, const std::string& entryName) {
    const std::vector<unsigned char> bytes = entryBytes(archivePath, entryName, 2 * 1201 * 1201);
    std::vector<std::int16_t> heights(1201 * 1201);
    // The high byte comes first: 0x00 0x64 is 100, and 0x80 0x00 is 32768, which becomes the void
    // -32768 as a signed value.
    for (std::size_t k = 0; k < heights.size(); ++k)
        heights[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * k] << 8 | bytes[2 * k + 1]));
    return heights;
}

std::vector<std::uint8_t> rawCoverTile(const std::string& archivePath, const std::string& entryName) {
    return entryBytes(archivePath, entryName, 1201 * 1201);
}

TFolderSnapshot snapshotOf(const std::filesystem::path& folder) {
    TFolderSnapshot files;
    // With the error code a missing folder gives an empty snapshot instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(file), {}));
    }
    // Directory order is unspecified, so two snapshots compare equal reliably only once sorted.
    std::ranges::sort(files);
    return files;
}

// The process id keeps test processes running side by side apart. Within one process live folders
// need different names, because the constructor empties whatever is already at the path.
TScratchFolder::TScratchFolder(const std::string& name)
    : path_(std::filesystem::current_path() / (name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TScratchFolder::~TScratchFolder() {
    // Errors are swallowed because an exception leaving a destructor would end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Importing one 1 x 1 degree tile: a DEM of 3601 x 3601 samples (1", as
// Copernicus GLO-30), averaged to the 3" tile, goal under 2 s; and a land-cover
// raster of 12,000 x 12,000 classes (10 m, a cloud-optimised GeoTIFF with
// overviews, as an ESA WorldCover tile), the most frequent class per 3" cell
// of its full-resolution pixels, goal under 10 s. One core: the importer
// works tile by tile on the calling thread. The rasters are generated once,
// outside the timing.

#include <benchmark/benchmark.h>

#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "geodata/raster_import.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::temp_directory_path() / ("tav_geodata_bench_" + std::to_string(getpid()));

// A raster over 55-56 N, 37-38 E whose pixel (col, row) holds value(col, row).
template <class TValue, class TValueOf>
std::string writeTile(const char* name, int side, GDALDataType type, TValueOf value) {
    GDALAllRegister();
    fs::create_directories(kFolder);
    const std::string path = (kFolder / name).string();
    char** options = nullptr;
    options = CSLSetNameValue(options, "TILED", "YES");
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), side, side, 1, type, options);
    CSLDestroy(options);
    if (!dataset) throw std::runtime_error("could not create " + path);
    const double pixel = 1.0 / side;
    double gt[6] = {37, pixel, 0, 56, 0, -pixel};
    GDALSetGeoTransform(dataset, gt);
    OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(wgs84, 4326);
    GDALSetSpatialRef(dataset, wgs84);
    OSRDestroySpatialReference(wgs84);
    std::vector<TValue> row(static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) row[static_cast<std::size_t>(x)] = value(x, y);
        if (GDALRasterIO(GDALGetRasterBand(dataset, 1), GF_Write, 0, y, side, 1, row.data(), side, 1, type, 0, 0) !=
            CE_None)
            throw std::runtime_error("could not write row " + std::to_string(y) + " of " + path);
    }
    GDALClose(dataset);
    return path;
}

// The raster as a cloud-optimised GeoTIFF with its overviews (2x ... 32x,
// "mode"), as ESA distributes WorldCover: the importer must read past them to
// the full-resolution pixels.
std::string asCogWithOverviews(const std::string& path) {
    const std::string cog = path.substr(0, path.size() - 4) + "_cog.tif";
    GDALDatasetH source = GDALOpen(path.c_str(), GA_ReadOnly);
    char** options = nullptr;
    options = CSLSetNameValue(options, "OVERVIEW_RESAMPLING", "MODE");
    GDALDatasetH copy = GDALCreateCopy(GDALGetDriverByName("COG"), cog.c_str(), source, FALSE, options, nullptr, nullptr);
    CSLDestroy(options);
    GDALClose(source);
    if (!copy) throw std::runtime_error("could not write " + cog);
    const int overviews = GDALGetOverviewCount(GDALGetRasterBand(copy, 1));
    GDALClose(copy);
    if (overviews == 0) throw std::runtime_error(cog + " has no overviews");
    return cog;
}

void importOnce(benchmark::State& state, const std::string& raster, bool landCover) {
    const TClassTable classes = classTableByName("worldcover");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(kFolder / "GeoData");
        state.ResumeTiming();
        const TImportRequest request{{raster}, (kFolder / "GeoData").string(), TGeoBounds{55.9, 55.1, 37.9, 37.1}, false};
        const TImportSummary summary = landCover ? importLandCover(request, classes, {}) : importTerrain(request, {});
        benchmark::DoNotOptimize(summary.written);
    }
}

void BM_ImportDem1ArcSecond(benchmark::State& state) {
    static const std::string dem = writeTile<std::int16_t>("dem.tif", 3601, GDT_Int16, [](int x, int y) {
        return static_cast<std::int16_t>(100 + (x * 7 + y * 3) % 500);
    });
    importOnce(state, dem, false);
}

void BM_ImportWorldCover10m(benchmark::State& state) {
    static const std::string cover = asCogWithOverviews(writeTile<std::uint8_t>("cover.tif", 12000, GDT_Byte, [](int x, int y) {
        constexpr std::uint8_t kClasses[] = {10, 20, 30, 40, 50, 60, 80, 90};
        return kClasses[(x / 37 + y / 23 + (x * y) % 3) % 8];
    }));
    importOnce(state, cover, true);
}

}  // namespace

BENCHMARK(BM_ImportDem1ArcSecond)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportWorldCover10m)->Unit(benchmark::kMillisecond)->Iterations(1);

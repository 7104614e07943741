#include "geodata/tile_warp.h"

#include <gdal_utils.h>
#include <ogr_srs_api.h>

#include <array>
#include <memory>
#include <string>

#include "core/tav_error.h"
#include "terrain/tiles.h"

namespace {

constexpr double kSampleDeg = 1.0 / kTileLast;

TDataset makeTileDataset(TTileCorner corner, GDALDataType type, double noData) {
    GDALDriverH memory = GDALGetDriverByName("MEM");
    TDataset tile(GDALCreate(memory, "", kTileSide, kTileSide, 1, type, nullptr));
    if (!tile) throw TavError("Не хватает памяти для плитки: " + gdalLastMessage());
    // The sample points are the centres of GDAL's pixels, so pixel edges lie half a sample outside them.
    std::array<double, 6> gt{corner.lonDeg - kSampleDeg / 2, kSampleDeg, 0, corner.latDeg + 1 + kSampleDeg / 2, 0,
                             -kSampleDeg};
    GDALSetGeoTransform(tile.get(), gt.data());
    OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr);
    OSRSetWellKnownGeogCS(wgs84, "WGS84");
    OSRSetAxisMappingStrategy(wgs84, OAMS_TRADITIONAL_GIS_ORDER);
    GDALSetSpatialRef(tile.get(), wgs84);
    OSRDestroySpatialReference(wgs84);
    GDALRasterBandH band = GDALGetRasterBand(tile.get(), 1);
    GDALSetRasterNoDataValue(band, noData);
    GDALFillRaster(band, noData, 0);
    return tile;
}

struct TWarpOptionsFree {
    void operator()(GDALWarpAppOptions* options) const { GDALWarpAppOptionsFree(options); }
};

void warpOnto(GDALDatasetH tile, const TSourceRaster& source, const char* method) {
    std::array<const char*, 5> args{"-r", method, "-wm", "256", nullptr};
    const std::unique_ptr<GDALWarpAppOptions, TWarpOptionsFree> options(
        GDALWarpAppOptionsNew(const_cast<char**>(args.data()), nullptr));
    GDALDatasetH from = source.dataset.get();
    int usageError = 0;
    if (!GDALWarp(nullptr, tile, 1, &from, options.get(), &usageError))
        throw TavError("Растр «" + source.path + "» не удаётся пересчитать на сетку плитки: " + gdalLastMessage());
}

}  // namespace

std::vector<double> warpTile(TTileCorner corner, const std::vector<const TSourceRaster*>& sources, GDALDataType type,
                             double noData, const std::function<const char*(const TSourceRaster&)>& method) {
    const TGdalQuiet quiet;
    const TDataset tile = makeTileDataset(corner, type, noData);
    for (const TSourceRaster* source : sources) warpOnto(tile.get(), *source, method(*source));
    std::vector<double> samples(static_cast<std::size_t>(kTileSide) * kTileSide);
    if (GDALRasterIO(GDALGetRasterBand(tile.get(), 1), GF_Read, 0, 0, kTileSide, kTileSide, samples.data(), kTileSide,
                     kTileSide, GDT_Float64, 0, 0) != CE_None)
        throw TavError("Плитку не удаётся прочитать из памяти: " + gdalLastMessage());
    return samples;
}

#include "geodata/tile_warp.h"

#include <gdal_utils.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "base/tav_error.h"
#include "terrain/tiles.h"

namespace {

// The sample points are the centres of GDAL's pixels, so pixel edges lie half
// a sample outside them. `lonShiftDeg` moves the tile by whole turns.
void placeTile(GDALDatasetH tile, TTileCorner corner, double lonShiftDeg) {
    std::array<double, 6> gt{corner.lonDeg + lonShiftDeg - kTileSampleDeg / 2, kTileSampleDeg, 0,
                             corner.latDeg + 1 + kTileSampleDeg / 2, 0, -kTileSampleDeg};
    GDALSetGeoTransform(tile, gt.data());
}

// Where a geographic source keeps the tile's longitudes: a raster written from
// 179 E to 181 E holds the tile W180 at 180 E, one from -181 to -179 the tile
// E179 at -181. GDAL maps between two geographic rasters by their numbers
// alone, so the tile is moved by a whole turn to meet it. Projected sources
// take any longitude.
double lonShiftFor(TTileCorner corner, const TSourceRaster& source) {
    GDALDatasetH dataset = source.dataset.get();
    const OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset);
    std::array<double, 6> gt{};
    if (srs == nullptr || !OSRIsGeographic(srs) || GDALGetGeoTransform(dataset, gt.data()) != CE_None) return 0;
    const double width = GDALGetRasterXSize(dataset), height = GDALGetRasterYSize(dataset);
    const std::array<double, 4> xs{gt[0], gt[0] + width * gt[1], gt[0] + height * gt[2],
                                   gt[0] + width * gt[1] + height * gt[2]};
    const auto [west, east] = std::ranges::minmax(xs);
    const double centre = corner.lonDeg + 0.5;
    for (double shift : {0.0, 360.0, -360.0})
        if (centre + shift >= west && centre + shift <= east) return shift;
    return 0;
}

TDataset makeTileDataset(TTileCorner corner, GDALDataType type, double noData) {
    GDALDriverH memory = GDALGetDriverByName("MEM");
    TDataset tile(GDALCreate(memory, "", kTileSide, kTileSide, 1, type, nullptr));
    if (!tile) throw TavError("Не хватает памяти для плитки: " + gdalLastMessage());
    placeTile(tile.get(), corner, 0);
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

// GDAL's progress callback: FALSE ends the warp.
int CPL_STDCALL continueUnlessStopped(double, const char*, void* stop) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? FALSE : TRUE;
}

void warpOnto(GDALDatasetH tile, const TSourceRaster& source, const char* method, const std::stop_token& stop) {
    // Full-resolution pixels unless they are far finer than the tile needs: a
    // provider's overviews are coarser copies whose classes and heights differ
    // from the raster's own.
    const std::string overview = source.overview ? std::to_string(*source.overview) : "NONE";
    std::array<const char*, 7> args{"-r", method, "-wm", "256", "-ovr", overview.c_str(), nullptr};
    const std::unique_ptr<GDALWarpAppOptions, TWarpOptionsFree> options(
        GDALWarpAppOptionsNew(const_cast<char**>(args.data()), nullptr));
    GDALWarpAppOptionsSetProgress(options.get(), continueUnlessStopped, const_cast<std::stop_token*>(&stop));
    GDALDatasetH from = source.dataset.get();
    int usageError = 0;
    if (!GDALWarp(nullptr, tile, 1, &from, options.get(), &usageError)) {
        if (stop.stop_requested()) throw TavError("Чтение растра «" + source.path + "» остановлено.");
        throw TavError("Растр «" + source.path + "» не удаётся пересчитать на сетку плитки: " + gdalLastMessage());
    }
}

}  // namespace

std::vector<double> warpTile(TTileCorner corner, const std::vector<const TSourceRaster*>& sources, GDALDataType type,
                             double noData, const std::function<const char*(const TSourceRaster&)>& method,
                             const std::stop_token& stop) {
    const TGdalQuiet quiet;
    const TDataset tile = makeTileDataset(corner, type, noData);
    for (const TSourceRaster* source : sources) {
        placeTile(tile.get(), corner, lonShiftFor(corner, *source));
        warpOnto(tile.get(), *source, method(*source), stop);
    }
    std::vector<double> samples(static_cast<std::size_t>(kTileSide) * kTileSide);
    if (GDALRasterIO(GDALGetRasterBand(tile.get(), 1), GF_Read, 0, 0, kTileSide, kTileSide, samples.data(), kTileSide,
                     kTileSide, GDT_Float64, 0, 0) != CE_None)
        throw TavError("Плитку не удаётся прочитать из памяти: " + gdalLastMessage());
    return samples;
}

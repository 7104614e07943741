#include "geodata/source_raster.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "core/tav_error.h"
#include "geodata/vrt_guard.h"

namespace {

// Metres per arc-second along a meridian: how a projected pixel compares with 3".
constexpr double kMetresPerArcSec = 30.87;
// Points along each edge whose positions bound a reprojected raster.
constexpr int kEdgeSteps = 32;

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw TavError("Растр «" + path + "»: " + what + ".");
}

TGeoBounds footprintOf(const std::string& path, GDALDataset& dataset, const OGRSpatialReference& sourceSrs,
                       const std::array<double, 6>& gt) {
    OGRSpatialReference source(sourceSrs);
    source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::unique_ptr<OGRCoordinateTransformation> toWgs84(OGRCreateCoordinateTransformation(&source, &wgs84));
    if (!toWgs84) refuse(path, "его систему координат не удаётся пересчитать в WGS 84 (" + gdalLastMessage() + ")");
    const double width = dataset.GetRasterXSize();
    const double height = dataset.GetRasterYSize();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    TGeoBounds b{-kInf, kInf, -kInf, kInf};
    for (int k = 0; k <= kEdgeSteps; ++k) {
        const double t = static_cast<double>(k) / kEdgeSteps;
        for (const auto& [px, py] : {std::pair{t * width, 0.0}, std::pair{t * width, height}, std::pair{0.0, t * height},
                                     std::pair{width, t * height}}) {
            double x = gt[0] + px * gt[1] + py * gt[2];
            double y = gt[3] + px * gt[4] + py * gt[5];
            if (!toWgs84->Transform(1, &x, &y)) continue;
            b = {std::max(b.north, y), std::min(b.south, y), std::max(b.east, x), std::min(b.west, x)};
        }
    }
    // A global raster may reach half a pixel beyond the poles or the antimeridian.
    b = {std::min(b.north, 90.0), std::max(b.south, -90.0), std::min(b.east, 180.0), std::max(b.west, -180.0)};
    if (!(b.north > b.south && b.east > b.west)) refuse(path, "его область лежит за пределами ±90° широты и ±180° долготы");
    return b;
}

double pixelArcSecOf(const OGRSpatialReference& srs, const std::array<double, 6>& gt) {
    const double side = std::min(std::hypot(gt[1], gt[4]), std::hypot(gt[2], gt[5]));
    if (srs.IsGeographic()) return side * 3600;
    return side * srs.GetLinearUnits() / kMetresPerArcSec;
}

void requireKind(const std::string& path, GDALRasterBand& band, TRasterKind kind) {
    const GDALDataType type = band.GetRasterDataType();
    if (kind == TRasterKind::Terrain && (type == GDT_Byte || band.GetColorTable() != nullptr))
        refuse(path, "в нём коды классов (байты или таблица цветов), а не высоты: это растр земного покрова, "
                     "его строят командой landcover");
    if (kind == TRasterKind::LandCover && !GDALDataTypeIsInteger(type))
        refuse(path, "значения не целые (" + std::string(GDALGetDataTypeName(type)) +
                         "): это не растр классов земного покрова, а, похоже, рельеф");
}

}  // namespace

TSourceRaster openSourceRaster(const std::string& path, TRasterKind kind) {
    gdalReady();
    const TGdalQuiet quiet;
    requireSafeRasterSources(path);
    TDataset handle(GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    if (!handle) {
        const std::string reason = gdalLastMessage();
        refuse(path, "не открывается как растр" + (reason.empty() ? std::string() : " (" + reason + ")"));
    }
    GDALDataset& dataset = *GDALDataset::FromHandle(handle.get());
    if (dataset.GetRasterCount() < 1) refuse(path, "в нём нет ни одного канала");
    const OGRSpatialReference* srs = dataset.GetSpatialRef();
    if (srs == nullptr || srs->IsEmpty()) refuse(path, "не задана система координат");
    std::array<double, 6> gt{};
    if (dataset.GetGeoTransform(gt.data()) != CE_None) refuse(path, "нет географической привязки (геотрансформации)");
    requireKind(path, *dataset.GetRasterBand(1), kind);
    TSourceRaster raster{path, nullptr, footprintOf(path, dataset, *srs, gt), pixelArcSecOf(*srs, gt)};
    raster.dataset = std::move(handle);
    return raster;
}

#include "geodata/source_raster.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "base/tav_error.h"
#include "geodata/vrt_guard.h"

namespace {

// Metres per arc-second along a meridian: how a projected pixel compares with 3".
constexpr double kMetresPerArcSec = 30.87;
// Points along each edge whose positions bound a reprojected raster.
constexpr int kEdgeSteps = 32;

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw TavError("Растр «" + path + "»: " + what + ".");
}

// A pixel coarser than this cannot give a 3" tile anything of its own.
constexpr double kCoarsestPixelArcSec = 3600;

// Finer pixels would have a 3" cell gather more than 900 of them: read
// through an overview, or refused.
constexpr double kFinestPixelArcSec = 0.1;

using TTransform = std::unique_ptr<OGRCoordinateTransformation>;

TTransform transformBetween(const OGRSpatialReference& from, const OGRSpatialReference& to) {
    return TTransform(OGRCreateCoordinateTransformation(&from, &to));
}

double pixelArcSecOf(const OGRSpatialReference& srs, const std::array<double, 6>& gt) {
    const double side = std::min(std::hypot(gt[1], gt[4]), std::hypot(gt[2], gt[5]));
    if (srs.IsGeographic()) return side * 3600;
    return side * srs.GetLinearUnits() / kMetresPerArcSec;
}

// Pixels of no size, of a size that is not a number, or coarser than a degree
// (a footprint of 1e300 degrees would plan the whole globe).
void requirePlausiblePixels(const std::string& path, const OGRSpatialReference& srs, const std::array<double, 6>& gt) {
    const bool finite = std::ranges::all_of(gt, [](double v) { return std::isfinite(v); });
    if (!finite || gt[1] * gt[5] - gt[2] * gt[4] == 0)
        refuse(path, "размер пикселя в его привязке равен нулю или не число");
    if (!(pixelArcSecOf(srs, gt) <= kCoarsestPixelArcSec))
        refuse(path, "пиксель крупнее градуса (" + std::to_string(std::lround(std::min(pixelArcSecOf(srs, gt), 1e9))) +
                         "″): из такого растра плитку 3″ не построить");
}

// Whether a pole lies inside the raster: a polar-stereographic raster over the
// pole reaches 90 degrees although none of its edges does.
bool holdsPole(OGRCoordinateTransformation& fromWgs84, const std::array<double, 6>& gt, double width, double height,
               double poleLatDeg) {
    double x = 0, y = poleLatDeg;
    if (!fromWgs84.Transform(1, &x, &y)) return false;
    const double det = gt[1] * gt[5] - gt[2] * gt[4];
    const double dx = x - gt[0], dy = y - gt[3];
    const double px = (gt[5] * dx - gt[2] * dy) / det;
    const double py = (gt[1] * dy - gt[4] * dx) / det;
    return px >= 0 && px <= width && py >= 0 && py <= height;
}

// The longitudes an edge walk met, as the narrowest span: a raster across the
// antimeridian meets 179 and -179, which is 2 degrees wide, not 358.
struct TLonSpan {
    double west, east;  // east - west <= 360; west may lie below -180 or east beyond 180
};

TLonSpan narrowestSpan(const std::vector<double>& lons) {
    const auto [lo, hi] = std::ranges::minmax(lons);
    double lo360 = 360, hi360 = 0;
    for (double lon : lons) {
        const double wrapped = lon < 0 ? lon + 360 : lon;
        lo360 = std::min(lo360, wrapped);
        hi360 = std::max(hi360, wrapped);
    }
    if (hi360 - lo360 < hi - lo) return {lo360, hi360};
    return {lo, hi};
}

// The part(s) of [south, north] x span on the -180 ... 180 map: two where the
// span crosses the antimeridian.
std::vector<TGeoBounds> boxesOf(double north, double south, TLonSpan span) {
    if (span.east - span.west >= 360) return {{north, south, 180, -180}};
    double west = std::fmod(span.west + 180, 360.0);
    if (west < 0) west += 360;
    west -= 180;
    const double east = west + (span.east - span.west);
    if (east <= 180) return {{north, south, east, west}};
    return {{north, south, 180, west}, {north, south, east - 360, -180}};
}

std::vector<TGeoBounds> footprintOf(const std::string& path, GDALDataset& dataset, const OGRSpatialReference& sourceSrs,
                                    const std::array<double, 6>& gt) {
    OGRSpatialReference source(sourceSrs);
    source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference wgs84;
    wgs84.SetWellKnownGeogCS("WGS84");
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const TTransform toWgs84 = transformBetween(source, wgs84);
    const TTransform fromWgs84 = transformBetween(wgs84, source);
    if (!toWgs84 || !fromWgs84)
        refuse(path, "его систему координат не удаётся пересчитать в WGS 84 (" + gdalLastMessage() + ")");
    const double width = dataset.GetRasterXSize();
    const double height = dataset.GetRasterYSize();
    double north = -90, south = 90;
    std::vector<double> lons;
    for (int k = 0; k <= kEdgeSteps; ++k) {
        const double t = static_cast<double>(k) / kEdgeSteps;
        for (const auto& [px, py] : {std::pair{t * width, 0.0}, std::pair{t * width, height}, std::pair{0.0, t * height},
                                     std::pair{width, t * height}}) {
            double x = gt[0] + px * gt[1] + py * gt[2];
            double y = gt[3] + px * gt[4] + py * gt[5];
            // Corners of a global raster in an equal-area projection lie off the Earth's outline.
            if (!toWgs84->Transform(1, &x, &y) || !std::isfinite(x) || !std::isfinite(y)) continue;
            north = std::max(north, y);
            south = std::min(south, y);
            lons.push_back(x);
        }
    }
    if (lons.empty()) refuse(path, "ни одна точка его краёв не переводится в географические координаты");
    // A global raster may reach half a pixel beyond the poles or the antimeridian; more is not on the Earth.
    const double slackDeg = pixelArcSecOf(source, gt) / 3600;
    if (north > 90 + slackDeg || south < -90 - slackDeg || !(north > south))
        refuse(path, "его область лежит за пределами ±90° широты");
    TLonSpan span = narrowestSpan(lons);
    if (span.east - span.west > 360 + 2 * slackDeg) refuse(path, "его область шире 360° долготы");
    if (holdsPole(*fromWgs84, gt, width, height, 90)) north = 90, span = {-180, 180};
    if (holdsPole(*fromWgs84, gt, width, height, -90)) south = -90, span = {-180, 180};
    return boxesOf(std::min(north, 90.0), std::max(south, -90.0), span);
}

// The first overview whose pixels are no finer than kFinestPixelArcSec, for a
// raster whose own pixels are; nothing for one read at full resolution.
std::optional<int> overviewFor(const std::string& path, GDALRasterBand& band, double pixelArcSec) {
    if (pixelArcSec >= kFinestPixelArcSec) return std::nullopt;
    for (int k = 0; k < band.GetOverviewCount(); ++k) {
        GDALRasterBand* overview = band.GetOverview(k);
        if (overview != nullptr && overview->GetXSize() > 0 &&
            pixelArcSec * band.GetXSize() / overview->GetXSize() >= kFinestPixelArcSec)
            return k;
    }
    char size[32];
    std::snprintf(size, sizeof size, "%.2g", pixelArcSec);
    refuse(path, "пиксель " + std::string(size) + "″ намного мельче 3″ плитки (допустимо от " +
                     "0.1″), а обзорных уровней (overviews) не меньше 0.1″ в нём нет: плитка прочла бы миллионы " +
                     "пикселей на точку. Уменьшите разрешение растра (gdalwarp -tr) или добавьте обзорные уровни (gdaladdo)");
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
    requirePlausiblePixels(path, *srs, gt);
    const double pixelArcSec = pixelArcSecOf(*srs, gt);
    const std::optional<int> overview = overviewFor(path, *dataset.GetRasterBand(1), pixelArcSec);
    TSourceRaster raster{path, nullptr, footprintOf(path, dataset, *srs, gt), pixelArcSec, overview};
    raster.dataset = std::move(handle);
    return raster;
}

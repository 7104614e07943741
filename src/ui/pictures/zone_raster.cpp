/*
 * Converts zone margins to coloured pixels, one per grid point, for two uses. zoneMapImage packs
 * the raster with its geographic edges for the map, passing the striping on as a flag, while
 * drawZoneRaster scales it onto the height-map picture and cuts the stripes itself.
 */
#include "ui/pictures/zone_raster.h"

#include "core/zone_colour_scale.h"
#include "ui/pictures/height_map_image.h"
#include "ui/mapview/image_stripes.h"

#include <QPainter>

namespace {

constexpr int kPictureZoneAlpha = 210;

bool striped(TZoneStation station) { return station == TZoneStation::station2; }

QString zoneImageName(TZoneStation station)
{
    return station == TZoneStation::station1 ? QStringLiteral("zone1") : QStringLiteral("zone2");
}

}  // namespace

QImage zoneRaster(const TZoneMargins& margins, TZoneStation station, std::optional<int> alpha)
{
    const int side = margins.side();
    QImage raster(side, side, QImage::Format_ARGB32);
    for (int row = 0; row < side; ++row) {
        auto* line = reinterpret_cast<QRgb*>(raster.scanLine(row));
        for (int column = 0; column < side; ++column) {
            const TRgba colour = zoneCellColour(station, margins.at(row, column));
            // The given alpha replaces only a non-zero one, so cells that the scale leaves clear
            // stay clear.
            line[column] = qRgba(colour.red, colour.green, colour.blue,
                                 colour.alpha > 0 ? alpha.value_or(colour.alpha) : 0);
        }
    }
    return raster;
}

TMapImage zoneMapImage(const TZoneGrid& grid, TZoneStation station)
{
    const TZoneMargins& margins = station == TZoneStation::station1 ? grid.margin1 : grid.margin2;
    return {zoneImageName(station),
            zoneRaster(margins, station),
            grid.northLat + grid.latStep / 2,
            grid.southLat - grid.latStep / 2,
            grid.westLon - grid.lonStep / 2,
            grid.eastLon + grid.lonStep / 2,
            striped(station)};
}

void drawZoneRaster(QImage& picture, const TZoneMargins& margins, TZoneStation station)
{
    const int side = margins.side();
    // Needs a side above 1. A side of 65 gives cells of 8 pixels, and the raster then runs from -4
    // to 516, which centres each cell on its grid point.
    const double cellPx = static_cast<double>(kHeightMapImageSide) / (side - 1);
    // A separate layer lets the stripes be cut out of the zone without touching the picture below.
    QImage layer(picture.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before cutStripes changes the layer.
        QPainter painter(&layer);
        painter.drawImage(QRectF(-cellPx / 2, -cellPx / 2, side * cellPx, side * cellPx),
                          zoneRaster(margins, station, kPictureZoneAlpha));
    }
    if (striped(station))
        cutStripes(layer);
    QPainter(&picture).drawImage(0, 0, layer);
}

/*
 * Draws a picture whose rows are evenly spaced in latitude onto a Web Mercator map.
 * resampleForMercator rebuilds it for one zoom by nearest-pixel lookup through a row table and a
 * column table, and TMercatorImage::paint keeps that result until the zoom changes, so panning
 * only moves it. Both use worldBox to place the picture's edges in world pixels.
 */
#include "ui/mapview/map_image.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/mapview/image_stripes.h"

namespace {

struct TWorldBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

TWorldBox worldBox(const TMapImage& source, int zoom)
{
    const TWorldPoint northWest = latLonToWorld({source.northDeg, source.westDeg}, zoom);
    const TWorldPoint southEast = latLonToWorld({source.southDeg, source.eastDeg}, zoom);
    return {northWest.x, northWest.y, southEast.x, southEast.y};
}

int resampledSide(double worldPx) { return std::clamp(static_cast<int>(std::lround(worldPx)), 1, kMaxResampledSidePx); }

int sourceIndex(double fraction, int count)
{
    // A fraction of exactly 1 would give count, one past the end; the clamp also catches small
    // overshoots at the edges.
    return std::clamp(static_cast<int>(std::floor(fraction * count)), 0, count - 1);
}

// The source row of every resampled row: the latitude at the row's centre.
std::vector<int> sourceRows(const TMapImage& source, const TWorldBox& box, int rows, int zoom)
{
    std::vector<int> result(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        // Mercator rows are not evenly spaced in latitude, so each row's centre is turned back
        // into degrees.
        const double y = box.top + (r + 0.5) * (box.bottom - box.top) / rows;
        const double lat = worldToLatLon({0.0, y}, zoom).latDeg;
        result[std::size_t(r)] =
            sourceIndex((source.northDeg - lat) / (source.northDeg - source.southDeg), source.image.height());
    }
    return result;
}

std::vector<int> sourceColumns(const TMapImage& source, int columns)
{
    std::vector<int> result(static_cast<std::size_t>(columns));
    // Longitude is linear in x, so the fraction across is enough: with 4 columns from 8 source
    // pixels, column 1 reads pixel 3.
    for (int c = 0; c < columns; ++c)
        result[std::size_t(c)] = sourceIndex((c + 0.5) / columns, source.image.width());
    return result;
}

} // namespace

QImage resampleForMercator(const TMapImage& source, int zoom)
{
    // Also keeps sourceRows from dividing by a latitude span of zero.
    if (source.image.isNull() || !(source.northDeg > source.southDeg))
        return {};
    const QImage image = source.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const TWorldBox box = worldBox(source, zoom);
    QImage result(resampledSide(box.right - box.left), resampledSide(box.bottom - box.top),
                  QImage::Format_ARGB32_Premultiplied);
    const std::vector<int> rows = sourceRows(source, box, result.height(), zoom);
    const std::vector<int> columns = sourceColumns(source, result.width());
    for (int r = 0; r < result.height(); ++r) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(rows[std::size_t(r)]));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(r));
        for (int c = 0; c < result.width(); ++c)
            to[c] = from[columns[std::size_t(c)]];
    }
    // Cut after resampling, so the bands keep their width in result pixels whatever the zoom.
    if (source.striped)
        cutStripes(result);
    return result;
}

TMercatorImage::TMercatorImage(TMapImage source) : source_(std::move(source)) {}

void TMercatorImage::paint(QPainter& painter, const TMapViewport& view) const
{
    // A null result is remembered as well, so an unusable source is not tried again until the zoom
    // changes.
    if (resampledZoom_ != view.zoom) {
        resampled_ = resampleForMercator(source_, view.zoom);
        resampledZoom_ = view.zoom;
    }
    if (resampled_.isNull())
        return;
    const TWorldBox box = worldBox(source_, view.zoom);
    const TWorldPoint topLeft = viewTopLeft(view);
    // The copy of the world nearest to the view's centre.
    const double world = worldSizePx(view.zoom);
    const double viewCentreX = topLeft.x + view.widthPx / 2.0;
    // With a world 1024 wide, a view centre at 1000 and a box centre at 100, 900 / 1024 rounds to
    // 1 and the picture moves one world east.
    const double shift = std::round((viewCentreX - (box.left + box.right) / 2) / world) * world;
    // The size comes from the box, not from the image, so a picture capped at kMaxResampledSidePx
    // is stretched to its full extent.
    const QRectF target(box.left + shift - topLeft.x, box.top - topLeft.y, box.right - box.left,
                        box.bottom - box.top);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, resampled_);
    painter.restore();
}

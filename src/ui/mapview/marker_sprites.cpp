/*
 * Keeps one rendered circle image per colour and blits it wherever a marker is needed. Painting
 * asks for the sprite at the target device's pixel ratio; a miss renders it into the map, a hit
 * reuses it.
 */
#include "ui/mapview/marker_sprites.h"

#include <QPaintDevice>
#include <cmath>

namespace {

constexpr double ringWidthPx = 1.5;
// The marker and its white ring, with a pixel to spare for the antialiasing.
constexpr double spriteSidePx = 2.0 * (TMarkerSprites::radiusPx + ringWidthPx);

QImage drawMarker(const QColor& colour, double devicePixelRatio) {
    // Rounded up so a fractional ratio cuts nothing off: a side of 13 at ratio 1.5 gives 19.5, so
    // 20 device pixels.
    const int side = static_cast<int>(std::ceil(spriteSidePx * devicePixelRatio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, ringWidthPx));
    painter.setBrush(colour);
    const double middle = spriteSidePx / 2.0;
    painter.drawEllipse(QPointF(middle, middle), TMarkerSprites::radiusPx, TMarkerSprites::radiusPx);
    return image;
}

}  // namespace

const QImage& TMarkerSprites::sprite(const QColor& colour, double devicePixelRatio) {
    // Cached images fit one ratio only, so a change drops them all, and with them any reference
    // returned earlier. The initial 0.0 makes the first call store its ratio.
    if (devicePixelRatio != devicePixelRatio_) {
        sprites_.clear();
        devicePixelRatio_ = devicePixelRatio;
    }
    auto [place, added] = sprites_.try_emplace(colour.rgba());
    if (added) {
        place->second = drawMarker(colour, devicePixelRatio);
    }
    return place->second;
}

void TMarkerSprites::paint(QPainter& painter, QPointF centre, const QColor& colour) {
    const double devicePixelRatio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const double half = spriteSidePx / 2.0;
    // Whole pixels: a copy at a fractional place would be resampled.
    painter.drawImage(QPointF(std::round(centre.x() - half), std::round(centre.y() - half)),
                      sprite(colour, devicePixelRatio));
}

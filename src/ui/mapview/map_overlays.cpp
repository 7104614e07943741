#include "ui/mapview/map_overlays.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr float labelBackgroundOpacity = 0.55f;
constexpr double markerRadiusPx = 5.0;

// Horizontal shifts (multiples of the world width) that bring a shape spanning
// world x in [minX, maxX] onto the view; usually one, two at the 180° meridian
// and more when the view is wider than the world.
std::vector<double> worldCopyShifts(const TMapViewport& view, double minX, double maxX, double marginPx) {
    const double size = worldSizePx(view.zoom);
    const double left = viewTopLeft(view).x - marginPx;
    const double right = left + view.widthPx + 2.0 * marginPx;
    std::vector<double> shifts;
    for (double k = std::floor((left - maxX) / size); k <= std::ceil((right - minX) / size); k += 1.0) {
        if (maxX + k * size >= left && minX + k * size <= right) {
            shifts.push_back(k * size);
        }
    }
    return shifts;
}

QPointF toView(const TMapViewport& view, const TWorldPoint& world, double shift) {
    const TWorldPoint topLeft = viewTopLeft(view);
    return {world.x + shift - topLeft.x, world.y - topLeft.y};
}

void paintTrack(QPainter& painter, const TMapViewport& view, const TMapTrack& track) {
    const TWorldPoint a = latLonToWorld({track.from.latDeg, normalizeLonDeg(track.from.lonDeg)}, view.zoom);
    const TWorldPoint b = latLonToWorld({track.to.latDeg, normalizeLonDeg(track.to.lonDeg)}, view.zoom);
    const TWorldPoint topLeft = viewTopLeft(view);
    const double margin = track.widthPx + 1.0;
    if (std::max(a.y, b.y) < topLeft.y - margin || std::min(a.y, b.y) > topLeft.y + view.heightPx + margin) {
        return;
    }
    QPen pen(track.color, track.widthPx, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    for (double shift : worldCopyShifts(view, std::min(a.x, b.x), std::max(a.x, b.x), margin)) {
        painter.drawLine(toView(view, a, shift), toView(view, b, shift));
    }
}

void paintPoint(QPainter& painter, const TMapViewport& view, const TMapPoint& point) {
    const TWorldPoint world = latLonToWorld({point.position.latDeg, normalizeLonDeg(point.position.lonDeg)}, view.zoom);
    const QFontMetricsF metrics(painter.font());
    const QRectF textBox = metrics.boundingRect(point.label).adjusted(-3.0, -1.0, 3.0, 1.0);
    const double reach = markerRadiusPx + 8.0 + textBox.width();
    for (double shift : worldCopyShifts(view, world.x - reach, world.x + reach, 0.0)) {
        const QPointF centre = toView(view, world, shift);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(point.color);
        painter.drawEllipse(centre, markerRadiusPx, markerRadiusPx);
        if (point.label.isEmpty()) {
            continue;
        }
        // The label sits to the upper right of the marker.
        const QPointF baseline = centre + QPointF(markerRadiusPx + 5.0, -markerRadiusPx - 2.0);
        QColor background(Qt::white);
        background.setAlphaF(labelBackgroundOpacity);
        painter.fillRect(textBox.translated(baseline), background);
        painter.setPen(Qt::black);
        painter.drawText(baseline, point.label);
    }
}

}  // namespace

void TMapOverlays::add(int groupId, const TMapPoint& point) { items_.push_back({groupId, point}); }

void TMapOverlays::add(int groupId, const TMapTrack& track) { items_.push_back({groupId, track}); }

void TMapOverlays::removeGroup(int groupId) {
    std::erase_if(items_, [groupId](const TItem& item) { return item.groupId == groupId; });
}

int TMapOverlays::count(int groupId) const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [groupId](const TItem& item) { return item.groupId == groupId; }));
}

void TMapOverlays::paint(QPainter& painter, const TMapViewport& view) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // Lines first, so that no line hides a marker or its label.
    for (const TItem& item : items_) {
        if (const auto* track = std::get_if<TMapTrack>(&item.shape)) {
            paintTrack(painter, view, *track);
        }
    }
    for (const TItem& item : items_) {
        if (const auto* point = std::get_if<TMapPoint>(&item.shape)) {
            paintPoint(painter, view, *point);
        }
    }
    painter.restore();
}

#include "ui/mapview/map_overlays.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr float labelBackgroundOpacity = 0.55f;
constexpr double markerRadiusPx = 5.0;

// The view's place in the world at its zoom, worked out once per drawing.
struct TViewFrame {
    explicit TViewFrame(const TMapViewport& view)
        : zoom(view.zoom), worldSize(worldSizePx(view.zoom)), topLeft(viewTopLeft(view)),
          widthPx(view.widthPx), heightPx(view.heightPx) {}

    int zoom;
    double worldSize;
    TWorldPoint topLeft;
    double widthPx;
    double heightPx;
};

TWorldPoint toWorld(const TViewFrame& frame, const TLatLon& position) {
    return latLonToWorld({position.latDeg, normalizeLonDeg(position.lonDeg)}, frame.zoom);
}

QPointF toView(const TViewFrame& frame, const TWorldPoint& world, double shift) {
    return {world.x + shift - frame.topLeft.x, world.y - frame.topLeft.y};
}

// Horizontal shifts (multiples of the world width) that bring a shape spanning
// world x in [minX, maxX] onto the view; usually one, two at the 180° meridian
// and more when the view is wider than the world.
std::vector<double> worldCopyShifts(const TViewFrame& frame, double minX, double maxX, double marginPx) {
    const double left = frame.topLeft.x - marginPx;
    const double right = frame.topLeft.x + frame.widthPx + marginPx;
    std::vector<double> shifts;
    for (double k = std::floor((left - maxX) / frame.worldSize); k <= std::ceil((right - minX) / frame.worldSize);
         k += 1.0) {
        if (maxX + k * frame.worldSize >= left && minX + k * frame.worldSize <= right) {
            shifts.push_back(k * frame.worldSize);
        }
    }
    return shifts;
}

// Adds the on-screen copies of a track to a batch of lines drawn with one pen.
void appendTrackLines(const TViewFrame& frame, const TMapTrack& track, std::vector<QLineF>& batch) {
    const TWorldPoint a = toWorld(frame, track.from);
    const TWorldPoint b = toWorld(frame, track.to);
    const double margin = track.widthPx + 1.0;
    if (std::max(a.y, b.y) < frame.topLeft.y - margin ||
        std::min(a.y, b.y) > frame.topLeft.y + frame.heightPx + margin) {
        return;
    }
    for (double shift : worldCopyShifts(frame, std::min(a.x, b.x), std::max(a.x, b.x), margin)) {
        batch.emplace_back(toView(frame, a, shift), toView(frame, b, shift));
    }
}

// Tracks in their order, consecutive ones of the same pen drawn at once (the
// zone marks of a calculation are thousands of strokes of two colours).
void paintTracks(QPainter& painter, const TViewFrame& frame, const std::vector<const TMapTrack*>& tracks) {
    std::vector<QLineF> batch;
    const TMapTrack* batchStyle = nullptr;
    auto flush = [&] {
        if (!batch.empty()) {
            painter.setPen(QPen(batchStyle->color, batchStyle->widthPx, Qt::SolidLine, Qt::RoundCap));
            painter.drawLines(batch.data(), static_cast<int>(batch.size()));
            batch.clear();
        }
    };
    for (const TMapTrack* track : tracks) {
        if (batchStyle == nullptr || track->color != batchStyle->color || track->widthPx != batchStyle->widthPx) {
            flush();
            batchStyle = track;
        }
        appendTrackLines(frame, *track, batch);
    }
    flush();
}

void paintPoint(QPainter& painter, const TViewFrame& frame, const TMapPoint& point) {
    const TWorldPoint world = toWorld(frame, point.position);
    const QFontMetricsF metrics(painter.font());
    const QRectF textBox = metrics.boundingRect(point.label).adjusted(-3.0, -1.0, 3.0, 1.0);
    const double reach = markerRadiusPx + 8.0 + textBox.width();
    for (double shift : worldCopyShifts(frame, world.x - reach, world.x + reach, 0.0)) {
        const QPointF centre = toView(frame, world, shift);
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
    const TViewFrame frame(view);
    std::vector<const TMapTrack*> tracks;
    for (const TItem& item : items_) {
        if (const auto* track = std::get_if<TMapTrack>(&item.shape)) {
            tracks.push_back(track);
        }
    }
    paintTracks(painter, frame, tracks);
    for (const TItem& item : items_) {
        if (const auto* point = std::get_if<TMapPoint>(&item.shape)) {
            paintPoint(painter, frame, *point);
        }
    }
    painter.restore();
}

#include "ui/mapview/map_overlays.h"

#include "ui/mapview/coordinate_grid.h"
#include "ui/mapview/free_corner.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr float labelBackgroundOpacity = 0.55f;
constexpr float noticeBackgroundOpacity = 0.85f;
constexpr double noticePaddingPx = 4.0;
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

QRectF labelTextBox(const QFontMetricsF& metrics, const QString& label) {
    return metrics.boundingRect(label).adjusted(-3.0, -1.0, 3.0, 1.0);
}

// The label sits to the upper right of the marker.
QPointF labelBaseline(QPointF centre) { return centre + QPointF(markerRadiusPx + 5.0, -markerRadiusPx - 2.0); }

// What a point covers on the view: its marker and its label.
QRectF pointFootprint(const QFontMetricsF& metrics, QPointF centre, const QString& label) {
    const QRectF marker(centre - QPointF(markerRadiusPx, markerRadiusPx), QSizeF(2, 2) * markerRadiusPx);
    return marker.united(labelTextBox(metrics, label).translated(labelBaseline(centre)));
}

void paintPoint(QPainter& painter, const TViewFrame& frame, const TMapPoint& point) {
    const TWorldPoint world = toWorld(frame, point.position);
    const QFontMetricsF metrics(painter.font());
    const QRectF textBox = labelTextBox(metrics, point.label);
    const double reach = markerRadiusPx + 8.0 + textBox.width();
    for (double shift : worldCopyShifts(frame, world.x - reach, world.x + reach, 0.0)) {
        const QPointF centre = toView(frame, world, shift);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(point.color);
        painter.drawEllipse(centre, markerRadiusPx, markerRadiusPx);
        if (point.label.isEmpty()) {
            continue;
        }
        const QPointF baseline = labelBaseline(centre);
        QColor background(Qt::white);
        background.setAlphaF(labelBackgroundOpacity);
        painter.fillRect(textBox.translated(baseline), background);
        painter.setPen(Qt::black);
        painter.drawText(baseline, point.label);
    }
}

QSizeF noticeSize(const QFontMetricsF& metrics, const QString& text) {
    return metrics.size(0, text) + QSizeF(2, 2) * noticePaddingPx;
}

void paintNotice(QPainter& painter, const QRectF& place, const QString& text) {
    QColor background(Qt::white);
    background.setAlphaF(noticeBackgroundOpacity);
    painter.fillRect(place, background);
    painter.setPen(Qt::darkRed);
    painter.drawText(place, Qt::AlignCenter, text);
}

// A free corner below the meridian labels of the coordinate grid and clear of
// its parallel labels on the left, so that the notice hides no grid label.
QRectF noticePlace(QSizeF box, QSizeF area, TCornerObstacles obstacles) {
    const QPointF belowLabels(0.0, gridLabelStripPx);
    for (QRectF& rect : obstacles.boxes) rect.translate(-belowLabels);
    for (QLineF& line : obstacles.lines) line.translate(-belowLabels);
    obstacles.boxes.emplace_back(0.0, 0.0, gridLabelColumnPx, area.height());
    return freeCorner(box, QSizeF(area.width(), area.height() - gridLabelStripPx), obstacles).translated(belowLabels);
}

QPointF viewPixel(const TMapViewport& view, const TLatLon& position) {
    const TWorldPoint pixel = latLonToViewPixel(view, position);
    return {pixel.x, pixel.y};
}

}  // namespace

void TMapOverlays::add(int groupId, const TMapPoint& point) { items_.push_back({groupId, point}); }

void TMapOverlays::add(int groupId, const TMapTrack& track) { items_.push_back({groupId, track}); }

void TMapOverlays::add(int groupId, const TMapImage& image) {
    std::erase_if(areaImages_, [&](const TAreaImage& item) {
        return item.groupId == groupId && item.image.source().name == image.name;
    });
    areaImages_.push_back({groupId, TMercatorImage(image)});
}

void TMapOverlays::setCornerImage(int groupId, const QImage& image) {
    std::erase_if(cornerImages_, [groupId](const TCornerImage& item) { return item.groupId == groupId; });
    cornerImages_.push_back({groupId, image});
}

void TMapOverlays::setNotice(const QString& text) { notice_ = text; }

void TMapOverlays::removeGroup(int groupId) {
    const auto inGroup = [groupId](const auto& item) { return item.groupId == groupId; };
    std::erase_if(items_, inGroup);
    std::erase_if(areaImages_, inGroup);
    std::erase_if(cornerImages_, inGroup);
}

int TMapOverlays::count(int groupId) const {
    const auto inGroup = [groupId](const auto& item) { return item.groupId == groupId; };
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), inGroup) +
                            std::count_if(areaImages_.begin(), areaImages_.end(), inGroup) +
                            std::count_if(cornerImages_.begin(), cornerImages_.end(), inGroup));
}

void TMapOverlays::paint(QPainter& painter, const TMapViewport& view) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (const TAreaImage& item : areaImages_) {
        item.image.paint(painter, view);
    }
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
    paintCorners(painter, view);
    painter.restore();
}

void TMapOverlays::paintCorners(QPainter& painter, const TMapViewport& view) const {
    if (cornerImages_.empty() && notice_.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(painter.font());
    TCornerObstacles obstacles;
    for (const TItem& item : items_) {
        if (const auto* point = std::get_if<TMapPoint>(&item.shape)) {
            obstacles.boxes.push_back(pointFootprint(metrics, viewPixel(view, point->position), point->label));
        } else if (const auto* track = std::get_if<TMapTrack>(&item.shape)) {
            obstacles.lines.emplace_back(viewPixel(view, track->from), viewPixel(view, track->to));
        }
    }
    const QSizeF area(view.widthPx, view.heightPx);
    for (const TCornerImage& item : cornerImages_) {
        const QRectF place = freeCorner(item.image.size(), area, obstacles);
        painter.drawImage(place.topLeft(), item.image);
        obstacles.boxes.push_back(place);
    }
    if (!notice_.isEmpty()) {
        paintNotice(painter, noticePlace(noticeSize(metrics, notice_), area, obstacles), notice_);
    }
}

#include "ui/mapview/map_overlays.h"

#include "ui/mapview/coordinate_grid.h"
#include "ui/mapview/free_corner.h"
#include "ui/mapview/marker_sprites.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr float pointLabelOpacity = 0.55f;
constexpr float noticeBackgroundOpacity = 0.85f;
constexpr double noticePaddingPx = 4.0;
constexpr double markerRadiusPx = TMarkerSprites::radiusPx;
// How strongly a faded group is drawn.
constexpr double fadedOpacity = 0.3;

// A track as drawn: a faded one grey and pale.
struct TTrackStroke {
    const TMapTrack* track;
    bool faded;

    QColor colour() const {
        if (!faded) return track->color;
        const int grey = qGray(track->color.rgb());
        return QColor(grey, grey, grey);
    }
};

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
void paintTracks(QPainter& painter, const TViewFrame& frame, const std::vector<TTrackStroke>& tracks) {
    std::vector<QLineF> batch;
    const TTrackStroke* batchStyle = nullptr;
    auto flush = [&] {
        if (!batch.empty()) {
            painter.setOpacity(batchStyle->faded ? fadedOpacity : 1.0);
            painter.setPen(QPen(batchStyle->colour(), batchStyle->track->widthPx, Qt::SolidLine, Qt::SquareCap));
            painter.drawLines(batch.data(), static_cast<int>(batch.size()));
            batch.clear();
        }
    };
    for (const TTrackStroke& stroke : tracks) {
        if (batchStyle == nullptr || stroke.colour() != batchStyle->colour() || stroke.faded != batchStyle->faded ||
            stroke.track->widthPx != batchStyle->track->widthPx) {
            flush();
            batchStyle = &stroke;
        }
        appendTrackLines(frame, *stroke.track, batch);
    }
    flush();
    painter.setOpacity(1.0);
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

// The view positions of a point: one, or one per copy of the world in view.
std::vector<QPointF> pointCentres(const TViewFrame& frame, const TMapPoint& point, double labelWidthPx) {
    const TWorldPoint world = toWorld(frame, point.position);
    const double reach = markerRadiusPx + 8.0 + labelWidthPx;
    std::vector<QPointF> centres;
    for (double shift : worldCopyShifts(frame, world.x - reach, world.x + reach, 0.0)) {
        centres.push_back(toView(frame, world, shift));
    }
    return centres;
}

// Markers first, then the labels over them, so that no marker hides a name.
// A label that would cover one already written is left out: on a dense
// network the names would otherwise be a blot.
void paintPoints(QPainter& painter, const TViewFrame& frame, const std::vector<const TMapPoint*>& points,
                 TMarkerSprites& markers) {
    const QFontMetricsF metrics(painter.font());
    for (const TMapPoint* point : points) {
        for (QPointF centre : pointCentres(frame, *point, 0.0)) {
            markers.paint(painter, centre, point->color);
        }
    }
    QColor background(Qt::white);
    background.setAlphaF(pointLabelOpacity);
    painter.setPen(Qt::black);
    std::vector<QRectF> written;
    for (const TMapPoint* point : points) {
        if (point->label.isEmpty()) {
            continue;
        }
        const QRectF textBox = labelTextBox(metrics, point->label);
        for (QPointF centre : pointCentres(frame, *point, textBox.width())) {
            const QPointF baseline = labelBaseline(centre);
            const QRectF box = textBox.translated(baseline);
            if (std::any_of(written.begin(), written.end(), [&](const QRectF& other) { return other.intersects(box); })) {
                continue;
            }
            written.push_back(box);
            painter.fillRect(box, background);
            painter.drawText(baseline, point->label);
        }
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

void TMapOverlays::setFaded(int groupId, bool faded) {
    std::erase(fadedGroups_, groupId);
    if (faded) fadedGroups_.push_back(groupId);
}

bool TMapOverlays::isFaded(int groupId) const {
    return std::find(fadedGroups_.begin(), fadedGroups_.end(), groupId) != fadedGroups_.end();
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
        painter.setOpacity(isFaded(item.groupId) ? fadedOpacity : 1.0);
        item.image.paint(painter, view);
    }
    painter.setOpacity(1.0);
    // Lines first, so that no line hides a marker or its label.
    const TViewFrame frame(view);
    std::vector<TTrackStroke> tracks;
    for (const TItem& item : items_) {
        if (const auto* track = std::get_if<TMapTrack>(&item.shape)) {
            tracks.push_back({track, isFaded(item.groupId)});
        }
    }
    paintTracks(painter, frame, tracks);
    std::vector<const TMapPoint*> points;
    for (const TItem& item : items_) {
        if (const auto* point = std::get_if<TMapPoint>(&item.shape)) {
            points.push_back(point);
        }
    }
    paintPoints(painter, frame, points, markerSprites_);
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
        painter.setOpacity(isFaded(item.groupId) ? fadedOpacity : 1.0);
        painter.drawImage(place.topLeft(), item.image);
        painter.setOpacity(1.0);
        obstacles.boxes.push_back(place);
    }
    if (!notice_.isEmpty()) {
        paintNotice(painter, noticePlace(noticeSize(metrics, notice_), area, obstacles), notice_);
    }
}

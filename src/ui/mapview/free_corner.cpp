/*
 * Picks a place for a box by testing three candidate corners in order of preference, first against
 * boxes and lines, then against boxes alone. The result is a rectangle of the box's size in the
 * area's coordinates, and one is returned even when every candidate is covered.
 */
#include "ui/mapview/free_corner.h"

#include <algorithm>
#include <array>

namespace {

bool lineCrosses(const QLineF& line, const QRectF& rect)
{
    // A line wholly inside the rectangle meets no edge, so the end points are tested first.
    if (rect.contains(line.p1()) || rect.contains(line.p2()))
        return true;
    const std::array<QLineF, 4> edges{QLineF(rect.topLeft(), rect.topRight()),
                                      QLineF(rect.topRight(), rect.bottomRight()),
                                      QLineF(rect.bottomRight(), rect.bottomLeft()),
                                      QLineF(rect.bottomLeft(), rect.topLeft())};
    return std::any_of(edges.begin(), edges.end(), [&](const QLineF& edge) {
        // Only a bounded intersection counts; Qt also reports where the lines would meet if
        // extended.
        return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

bool coversBox(const QRectF& rect, const TCornerObstacles& obstacles)
{
    // Rectangles that merely share an edge do not intersect for Qt.
    return std::any_of(obstacles.boxes.begin(), obstacles.boxes.end(),
                       [&](const QRectF& box) { return rect.intersects(box); });
}

bool coversLine(const QRectF& rect, const TCornerObstacles& obstacles)
{
    return std::any_of(obstacles.lines.begin(), obstacles.lines.end(),
                       [&](const QLineF& line) { return lineCrosses(line, rect); });
}

} // namespace

QRectF freeCorner(QSizeF box, QSizeF area, const TCornerObstacles& obstacles)
{
    const double left = kCornerMarginPx;
    // For a box of 100 x 50 in an area of 800 x 600, right is 694 and bottom is 544.
    const double right = area.width() - kCornerMarginPx - box.width();
    const double top = kCornerMarginPx;
    const double bottom = area.height() - kCornerMarginPx - box.height();
    const std::array<QRectF, 3> corners{QRectF(QPointF(right, top), box), QRectF(QPointF(left, top), box),
                                        QRectF(QPointF(right, bottom), box)};
    const auto free = std::find_if(corners.begin(), corners.end(), [&](const QRectF& corner) {
        return !coversBox(corner, obstacles) && !coversLine(corner, obstacles);
    });
    if (free != corners.end())
        return *free;
    const auto clearOfBoxes = std::find_if(corners.begin(), corners.end(),
                                           [&](const QRectF& corner) { return !coversBox(corner, obstacles); });
    return clearOfBoxes == corners.end() ? corners.front() : *clearOfBoxes;
}

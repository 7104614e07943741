#pragma once
// Where a box such as a legend goes over a view or a picture: the first of the
// corners top right, top left and bottom right (bottom left holds the map's
// scale bar) in which it covers none of the given boxes and lines (station
// markers with their labels, the path line), a few pixels from the edges;
// failing that the first that covers no box, since a hidden station misleads
// more than a hidden stretch of line; top right when every corner is taken.

#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <vector>

struct TCornerObstacles {
    std::vector<QRectF> boxes;
    std::vector<QLineF> lines;
};

inline constexpr double kCornerMarginPx = 6.0;

QRectF freeCorner(QSizeF box, QSizeF area, const TCornerObstacles& obstacles);

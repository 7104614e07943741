#pragma once
// The coordinate grid over the map: meridians and parallels at a round step
// (1, 2 or 5 times a power of ten degrees, or 10, 20, 30) chosen so that a few
// lines cross the view, labelled along the top and left edges on a white
// background of opacity 0.55.

#include "ui/mapview/web_mercator.h"

class QPainter;

// The strip along the top edge that the meridian labels take, and the column
// along the left edge that the parallel labels take; what is laid over the
// map late (a notice) keeps clear of them.
inline constexpr double gridLabelStripPx = 16.0;
inline constexpr double gridLabelColumnPx = 72.0;

// The smallest round step that draws at most about six lines over spanDeg.
double gridStepDeg(double spanDeg);

void paintCoordinateGrid(QPainter& painter, const TMapViewport& view);

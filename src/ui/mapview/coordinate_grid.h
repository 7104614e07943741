#pragma once
// The coordinate grid over the map: meridians and parallels at a round step
// (1, 2 or 5 times a power of ten degrees, or 10, 20, 30) chosen so that a few
// lines cross the view, labelled along the top and left edges on a white
// background of opacity 0.55.

#include "ui/mapview/web_mercator.h"

class QPainter;

// The smallest round step that draws at most about six lines over spanDeg.
double gridStepDeg(double spanDeg);

void paintCoordinateGrid(QPainter& painter, const TMapViewport& view);

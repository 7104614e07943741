#pragma once
// The scale bar at the bottom left of the map: a round distance (1, 2 or 5
// times a power of ten metres) at the latitude of the view's centre, drawn as a
// bar with its length in bold ("500 м", "2 км") on a white background of
// opacity 0.7.

#include <QString>

#include "ui/mapview/web_mercator.h"

class QPainter;

struct TScaleBar {
    double distanceM = 0.0;
    double lengthPx = 0.0;
};

// The longest round distance whose bar is at most maxLengthPx long.
TScaleBar scaleBarFor(const TMapViewport& view, double maxLengthPx);
QString scaleBarText(double distanceM);

void paintScaleBar(QPainter& painter, const TMapViewport& view);

#pragma once
// The legend of the zone rasters: the title "Запас, дБ", a column per drawn
// zone headed by its station ("1", "2") and a row per step of the colour
// scale, widest margin on top, each swatch as the raster shows it (the zone of
// station 2 striped), on a white background with a grey frame. Drawn in a
// corner of the map or of the height-map picture that hides no station, label
// or path line. GUI thread only.

#include "core/comm_zones.h"

#include <QImage>

#include <span>

QImage zoneLegend(std::span<const TZoneStation> stations);

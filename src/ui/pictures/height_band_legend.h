#pragma once
// The legend of the height-map picture: the title "Высота, м", a swatch per
// height band, highest on top, with the band's lower edge rounded to the metre
// ("от 120"), and the blue of water ("вода"), on a white background with a
// grey frame. GUI thread only.

#include "ui/pictures/height_map_image.h"

#include <QImage>

QImage heightBandLegend(const THeightBands& bands);

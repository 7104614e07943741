#pragma once
// A picture laid over the map by the geographic edges of its outer pixels,
// its rows evenly spaced in latitude and its columns in longitude (a grid
// regular in degrees, such as the zone grid). On the Web Mercator map the rows
// are not evenly spaced, so the picture is resampled row by row for the zoom
// of the view, which puts every pixel at the latitude it stands for, and is
// then drawn as one image; the resampled picture is kept until the zoom
// changes, so panning only moves it. Pixels are not smoothed: cells keep
// sharp edges. Not thread-safe: lives in the GUI thread.

#include <QImage>
#include <QString>

#include "ui/mapview/web_mercator.h"

class QPainter;

struct TMapImage {
    QString name;  // an image of the same name in the same group is replaced
    QImage image;
    double northDeg = 0.0;
    double southDeg = 0.0;
    double westDeg = 0.0;
    double eastDeg = 0.0;
    bool striped = false;  // cut into diagonal stripes (image_stripes.h) on the view
};

// The resampled picture's side is at most this many pixels: beyond it the
// picture is enlarged when drawn.
inline constexpr int kMaxResampledSidePx = 2048;

// The picture at `zoom`: one row and one column per world pixel between its
// edges (at least one, at most kMaxResampledSidePx), each taken from the
// source pixel whose latitude band (longitude band) holds its centre.
QImage resampleForMercator(const TMapImage& source, int zoom);

class TMercatorImage {
public:
    explicit TMercatorImage(TMapImage source);

    const TMapImage& source() const { return source_; }
    void paint(QPainter& painter, const TMapViewport& view) const;

private:
    TMapImage source_;
    mutable int resampledZoom_ = -1;
    mutable QImage resampled_;
};

#pragma once
// The round marker of a map point, drawn once per colour and then copied: a
// network of two thousand sites would otherwise rasterise two thousand
// antialiased ellipses on every pan. GUI thread only.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <map>

class TMarkerSprites {
public:
    static constexpr double radiusPx = 5.0;

    // Copies the marker of `colour` centred on `centre` (view pixels).
    void paint(QPainter& painter, QPointF centre, const QColor& colour);

private:
    const QImage& sprite(const QColor& colour, double devicePixelRatio);

    double devicePixelRatio_ = 0.0;
    std::map<QRgb, QImage> sprites_;
};

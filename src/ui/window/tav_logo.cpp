/*
 * Paints the logo onto a transparent pixmap, placing shapes at fractions of the width and height
 * so that the picture stretches with the requested size. Layers go from back to front: the hill,
 * the dashed radio path, then the masts, whose dots cover the ends of the path.
 */
#include "ui/window/tav_logo.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kGround(46, 125, 50);
const QColor kMast(55, 71, 79);
const QColor kPath(21, 101, 192);

// A mast of the given height standing at x on the baseline, with its antenna dot.
void drawMast(QPainter& painter, double x, double baseY, double height, double unit)
{
    painter.setPen(QPen(kMast, unit * 0.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x, baseY), QPointF(x, baseY - height));
    painter.setBrush(kPath);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(x, baseY - height), unit * 1.2, unit * 1.2);
}

}  // namespace

QPixmap paintTavLogo(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const double w = size.width();
    const double h = size.height();
    // Strokes and dots scale with the shorter side: 32 by 64 gives a unit of 2, so mast lines are
    // 1.2 wide.
    const double unit = std::min(w, h) / 16.0;
    const double baseY = h * 0.92;

    QPainterPath hill;
    hill.moveTo(0, baseY);
    hill.cubicTo(w * 0.30, baseY - h * 0.10, w * 0.45, baseY - h * 0.42, w * 0.55, baseY - h * 0.40);
    hill.cubicTo(w * 0.70, baseY - h * 0.38, w * 0.80, baseY - h * 0.05, w, baseY);
    hill.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGround);
    painter.drawPath(hill);

    const double leftX = w * 0.12;
    const double rightX = w * 0.88;
    const double mastHeight = h * 0.72;
    QPainterPath radioPath;
    radioPath.moveTo(leftX, baseY - mastHeight);
    // A quadratic curve rises only halfway to its control point: with ends at 0.20 h and the
    // control at 0.08 h, the path peaks at 0.14 h.
    radioPath.quadTo(w * 0.5, baseY - mastHeight - h * 0.12, rightX, baseY - mastHeight);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kPath, unit * 0.5, Qt::DashLine, Qt::RoundCap));
    painter.drawPath(radioPath);

    drawMast(painter, leftX, baseY, mastHeight, unit);
    drawMast(painter, rightX, baseY, mastHeight, unit);
    return pixmap;
}

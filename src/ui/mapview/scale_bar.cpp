/*
 * Picks a round ground distance that fits the space available and paints it as a labelled bar in
 * the lower left corner of the view. The painting code first derives a length limit from the view
 * width, then gets distance and bar length together, so the label and the drawn line agree.
 */
#include "ui/mapview/scale_bar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/mapview/great_circle.h"

namespace {

constexpr float backgroundOpacity = 0.7f;
constexpr double marginPx = 8.0;
constexpr double paddingPx = 5.0;

}  // namespace

TScaleBar scaleBarFor(const TMapViewport& view, double maxLengthPx) {
    // Ground metres per pixel shrink with the cosine of the latitude. The clamp keeps the cosine
    // above zero at the poles, where the logarithm below would otherwise have no usable argument.
    const double metresPerPx = 2.0 * std::numbers::pi * earthSphereRadiusM *
                               std::cos(clampLatDeg(view.centre.latDeg) * std::numbers::pi / 180.0) /
                               worldSizePx(view.zoom);
    const double longestM = metresPerPx * maxLengthPx;
    // If 730 m fit, the power is 100 and 5 x 100 is taken; if 390 m fit, 500 is too long and 200
    // is taken; at 150 neither factor fits and 100 stays.
    const double power = std::pow(10.0, std::floor(std::log10(longestM)));
    double distanceM = power;
    for (double factor : {5.0, 2.0}) {
        if (factor * power <= longestM) {
            distanceM = factor * power;
            break;
        }
    }
    return {distanceM, distanceM / metresPerPx};
}

QString scaleBarText(double distanceM) {
    if (distanceM >= 1000.0) {
        return QString::number(distanceM / 1000.0, 'g', 15) + QStringLiteral(" км");
    }
    // The 'g' format drops trailing zeros, and 15 digits keep large round values out of exponent
    // notation.
    return QString::number(distanceM, 'g', 15) + QStringLiteral(" м");
}

void paintScaleBar(QPainter& painter, const TMapViewport& view) {
    // A quarter of the view within 40 to 150 pixels: a width of 400 allows 100, a width of 800 is
    // cut to 150.
    const TScaleBar bar = scaleBarFor(view, std::clamp(view.widthPx / 4.0, 40.0, 150.0));
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QString text = scaleBarText(bar.distanceM);
    const QFontMetricsF metrics(font);
    const double width = std::max(bar.lengthPx, metrics.horizontalAdvance(text)) + 2.0 * paddingPx;
    // The extra 8 pixels are the strip under the text that holds the bar and its end ticks.
    const double height = metrics.height() + 8.0 + 2.0 * paddingPx;
    const QRectF box(marginPx, view.heightPx - marginPx - height, width, height);
    QColor background(Qt::white);
    background.setAlphaF(backgroundOpacity);
    painter.fillRect(box, background);

    painter.setPen(Qt::black);
    painter.drawText(QRectF(box.left() + paddingPx, box.top() + paddingPx, width, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    const double barY = box.bottom() - paddingPx - 2.0;
    const double left = box.left() + paddingPx;
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(left, barY), QPointF(left + bar.lengthPx, barY));
    painter.drawLine(QPointF(left, barY - 5.0), QPointF(left, barY + 1.0));
    painter.drawLine(QPointF(left + bar.lengthPx, barY - 5.0), QPointF(left + bar.lengthPx, barY + 1.0));
    painter.restore();
}

/*
 * Draws meridians and parallels across a map view and labels them. Each axis gets its own step
 * from gridStepDeg, and that step also sets the number of decimals in its labels. Lines are placed
 * in world pixels of the current zoom and shifted by the view's top left corner; the painter's
 * state is saved before the work and restored after it.
 */
#include "ui/mapview/coordinate_grid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>

namespace {

constexpr float gridLabelOpacity = 0.55f;
constexpr double linesPerView = 6.0;
// Latitude labels keep clear of the meridian labels along the top and of the
// scale bar at the bottom left.
constexpr double keepClearBottomPx = 48.0;
// Must stay in ascending order, because gridStepDeg takes the first step that fits.
constexpr std::array roundStepsDeg{0.00001, 0.00002, 0.00005, 0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005,
                                   0.01,    0.02,    0.05,    0.1,    0.2,    0.5,    1.0,   2.0,   5.0,
                                   10.0,    20.0,    30.0};

int decimalsOf(double stepDeg) {
    int decimals = 0;
    auto scaled = [&] { return stepDeg * std::pow(10.0, decimals); };
    // The tolerance absorbs binary rounding. A step of 0.05 becomes whole after two shifts (0.5,
    // then 5) and gets 2 decimals; 20 gets none.
    while (decimals < 6 && std::fabs(scaled() - std::nearbyint(scaled())) > 1e-6) {
        ++decimals;
    }
    return decimals;
}

QString gridLabel(double valueDeg, int decimals, char positive, char negative) {
    // Rounding comes before the sign test, so a sum that drifted to -1e-15 is labelled as plain 0
    // without a letter.
    const double rounded = std::nearbyint(valueDeg * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    QString text = QString::number(std::fabs(rounded), 'f', decimals) + QChar(0x00B0);
    if (rounded != 0.0) {
        text += QLatin1Char(' ');
        text += QLatin1Char(rounded > 0.0 ? positive : negative);
    }
    return text;
}

void paintLabel(QPainter& painter, const QPointF& topLeft, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text) + 4.0, metrics.height()));
    QColor background(Qt::white);
    background.setAlphaF(gridLabelOpacity);
    painter.fillRect(box, background);
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

double gridStepDeg(double spanDeg) {
    for (double step : roundStepsDeg) {
        // A span of 10 degrees gives 10 lines at step 1 and 5 at step 2, so 2 is taken.
        if (spanDeg / step <= linesPerView) {
            return step;
        }
    }
    // Spans above 180 degrees end here; a full 360 gets about 12 lines.
    return roundStepsDeg.back();
}

void paintCoordinateGrid(QPainter& painter, const TMapViewport& view) {
    const double size = worldSizePx(view.zoom);
    const TWorldPoint topLeft = viewTopLeft(view);
    const double westDeg = topLeft.x / size * 360.0 - 180.0;  // not wrapped: the grid continues east and west
    const double eastDeg = (topLeft.x + view.widthPx) / size * 360.0 - 180.0;
    const TGeoBounds bounds = visibleBounds(view);
    const double lonStep = gridStepDeg(eastDeg - westDeg);
    const double latStep = gridStepDeg(bounds.northDeg - bounds.southDeg);

    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(7.0);
    painter.setFont(font);
    const QPen linePen(QColor(50, 50, 50, 110), 0.0);
    // Starts at the first multiple of the step inside the view: a west edge of 37.3 with step 0.5
    // gives 37.5.
    for (double lon = std::ceil(westDeg / lonStep) * lonStep; lon <= eastDeg; lon += lonStep) {
        const double x = std::round((lon + 180.0) / 360.0 * size - topLeft.x) + 0.5;
        // Set again for each line, because paintLabel leaves its own pen behind.
        painter.setPen(linePen);
        painter.drawLine(QPointF(x, 0.0), QPointF(x, view.heightPx));
        // Only the label is wrapped, not the line's position; the antimeridian reads as 180 E
        // rather than W.
        const double wrappedLon = normalizeLonDeg(lon) == -180.0 ? 180.0 : normalizeLonDeg(lon);
        paintLabel(painter, QPointF(x + 2.0, 2.0), gridLabel(wrappedLon, decimalsOf(lonStep), 'E', 'W'));
    }
    for (double lat = std::ceil(bounds.southDeg / latStep) * latStep; lat <= bounds.northDeg; lat += latStep) {
        const double y = std::round(latLonToWorld({lat, 0.0}, view.zoom).y - topLeft.y) + 0.5;
        painter.setPen(linePen);
        painter.drawLine(QPointF(0.0, y), QPointF(view.widthPx, y));
        if (y > gridLabelStripPx && y < view.heightPx - keepClearBottomPx) {
            paintLabel(painter, QPointF(2.0, y + 2.0), gridLabel(lat, decimalsOf(latStep), 'N', 'S'));
        }
    }
    painter.restore();
}

/*
 * Draws the legend of a height map as an image: a title, a row with swatch and text for each
 * height band from the highest down, and a last row for water. The widest text is measured first
 * to size the box, then paintRow fills the rows.
 */
#include "ui/pictures/height_band_legend.h"

#include "ui/pictures/legend_box.h"
#include "ui/window/window_style.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using namespace legendBox;

const QString kHeightTitle = QStringLiteral("Высота, м");
const QString kWaterText = QStringLiteral("вода");

QString bandText(const THeightBands& bands, int band)
{
    // The band's lower edge, rounded to whole metres: with hMin 100 and step 50, band 2 reads 200.
    return QStringLiteral("от %1").arg(std::lround(bands.hMin + band * bands.step));
}

// Row 0 under the title is the highest band, the last row water.
void paintRow(QPainter& painter, int row, const QColor& colour, const QString& text)
{
    // The added 1 skips the title's row.
    const int top = padding + (row + 1) * rowHeight;
    const QRect swatch(padding, top + (rowHeight - swatchHeight) / 2, swatchWidth - 1, swatchHeight - 1);
    painter.setPen(windowStyle::grey);
    painter.setBrush(colour);
    painter.drawRect(swatch);
    painter.setPen(windowStyle::black);
    painter.drawText(QRect(padding + swatchWidth + gap, top, 200, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

QImage heightBandLegend(const THeightBands& bands)
{
    const QFontMetrics metrics(legendFont());
    int textWidth = metrics.horizontalAdvance(kWaterText);
    for (int band = 0; band < kHeightBandCount; ++band)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(bandText(bands, band)));
    // One row more than there are bands, for water.
    QImage legend = legendBoxImage(swatchWidth + gap + textWidth, kHeightBandCount + 1, kHeightTitle);
    QPainter painter(&legend);
    painter.setFont(legendFont());
    // Band 0 lands just above water.
    for (int band = kHeightBandCount - 1; band >= 0; --band)
        paintRow(painter, kHeightBandCount - 1 - band, heightMapColour(band, false), bandText(bands, band));
    paintRow(painter, kHeightBandCount, heightMapColour(0, true), kWaterText);
    return legend;
}

/*
 * Paints a key to the height map's colours into an image of its own: a title, the bands from
 * highest to lowest, then water. The width is measured before the image is created, because it
 * depends on the longest label, and the labels depend on the bands. Measuring and painting both
 * take their text from bandText, which keeps the two in step.
 */
#include "ui/height_band_legend.h"

#include "ui/window_style.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFontPx = 11;
constexpr int kPadding = 4;
constexpr int kRowHeight = 14;
constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 10;
constexpr int kGap = 6;
constexpr int kRowCount = kHeightBandCount + 1;  // the bands and water
const QColor kBackground(255, 255, 255, 220);
const QString kTitle = QStringLiteral("Высота, м");

QString bandText(const THeightBands& bands, int band)
{
    // Names the band's lower edge, rounded to whole metres: with hMin 120 and step 25.5, band 3
    // starts at 196.5 and reads 197.
    return QStringLiteral("от %1").arg(std::lround(bands.hMin + band * bands.step));
}

// Row 0 under the title is the highest band, the last row water.
void paintRow(QPainter& painter, int row, const QColor& colour, const QString& text)
{
    // The extra row leaves room for the title: row 0 starts at 4 + 14 = 18, and its swatch at 20.
    const int top = kPadding + (row + 1) * kRowHeight;
    // A one-pixel outline makes drawRect cover one pixel more each way, hence the - 1.
    const QRect swatch(kPadding, top + (kRowHeight - kSwatchHeight) / 2, kSwatchWidth - 1, kSwatchHeight - 1);
    painter.setPen(windowStyle::grey);
    painter.setBrush(colour);
    painter.drawRect(swatch);
    painter.setPen(windowStyle::black);
    painter.drawText(QRect(kPadding + kSwatchWidth + kGap, top, 200, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
}

}  // namespace

QImage heightBandLegend(const THeightBands& bands)
{
    const QFont font = pixelFont(kFontPx);
    const QFontMetrics metrics(font);
    int textWidth = metrics.horizontalAdvance(QStringLiteral("вода"));
    for (int band = 0; band < kHeightBandCount; ++band)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(bandText(bands, band)));
    const int width = 2 * kPadding + std::max(kSwatchWidth + kGap + textWidth, metrics.horizontalAdvance(kTitle));
    const int height = 2 * kPadding + (kRowCount + 1) * kRowHeight;

    QImage legend(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the translucent background blends with whatever lies
    // beneath it.
    legend.fill(Qt::transparent);
    QPainter painter(&legend);
    painter.setFont(font);
    painter.setPen(windowStyle::grey);
    painter.setBrush(kBackground);
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(windowStyle::black);
    painter.drawText(QRect(kPadding, kPadding, width - 2 * kPadding, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     kTitle);
    // Counts down so that the highest band lands in row 0 and band 0 in the row just above water.
    for (int band = kHeightBandCount - 1; band >= 0; --band)
        paintRow(painter, kHeightBandCount - 1 - band, heightMapColour(band, false), bandText(bands, band));
    paintRow(painter, kHeightBandCount, heightMapColour(0, true), QStringLiteral("вода"));
    return legend;
}

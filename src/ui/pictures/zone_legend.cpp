/*
 * Builds the zone legend from a shared box, a column of step texts and one swatch column per
 * requested station. The texts and the swatches are painted separately and line up only because
 * both use the same row offset and the same reversed step order. Texts are measured and drawn from
 * the scale of station 1, while each swatch column takes its colours from its own station's scale.
 */
#include "ui/pictures/zone_legend.h"

#include "core/zone_colour_scale.h"
#include "ui/pictures/legend_box.h"
#include "ui/mapview/image_stripes.h"
#include "ui/window/window_style.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPadding = legendBox::padding;
constexpr int kRowHeight = legendBox::rowHeight;
constexpr int kSwatchWidth = legendBox::swatchWidth;
constexpr int kSwatchHeight = legendBox::swatchHeight;
constexpr int kColumnGap = legendBox::gap;
const QString kTitle = QStringLiteral("Запас, дБ");

QString stepText(const TZoneColourStep& step) { return QString::fromStdString(zoneStepText(step)); }

int textColumnWidth(const QFontMetrics& metrics)
{
    int width = 0;
    for (const TZoneColourStep& step : zoneColourScale(TZoneStation::station1))
        width = std::max(width, metrics.horizontalAdvance(stepText(step)));
    return width;
}

QImage swatch(const TZoneColourStep& step, TZoneStation station)
{
    QImage image(kSwatchWidth, kSwatchHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(step.colour.red, step.colour.green, step.colour.blue, step.colour.alpha));
    // Uses the same cutting function as drawZoneRaster, so the swatch is striped like the zone on
    // the picture.
    if (station == TZoneStation::station2)
        cutStripes(image);
    return image;
}

void paintColumn(QPainter& painter, int left, TZoneStation station)
{
    const bool station1 = station == TZoneStation::station1;
    painter.setPen(station1 ? windowStyle::red : windowStyle::fuchsia);
    painter.drawText(QRect(left, kPadding + kRowHeight, kSwatchWidth, kRowHeight), Qt::AlignCenter,
                     station1 ? "1" : "2");
    const TZoneColourScale& scale = zoneColourScale(station);
    for (int k = 0; k < kZoneColourStepCount; ++k) {
        // Two rows, the title and the station numbers, come before the steps, and the swatch is
        // centred in its row: the first top is 4 + 28 + 2 = 34.
        const int top = kPadding + (k + 2) * kRowHeight + (kRowHeight - kSwatchHeight) / 2;
        // Reads the scale from its last step to its first, so row 0 shows the last one.
        const TZoneColourStep& step = scale[std::size_t(kZoneColourStepCount - 1 - k)];
        painter.drawImage(left, top, swatch(step, station));
        painter.setPen(windowStyle::grey);
        // A filled rectangle would paint over the swatch just drawn.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(left, top, kSwatchWidth - 1, kSwatchHeight - 1);
    }
}

}  // namespace

QImage zoneLegend(std::span<const TZoneStation> stations)
{
    const int textWidth = textColumnWidth(QFontMetrics(legendFont()));
    // Each column brings its own gap, so two stations take 2 * (16 + 6) = 44 pixels, including a
    // gap after the last.
    const int swatchesWidth = static_cast<int>(stations.size()) * (kSwatchWidth + kColumnGap);
    // A row of station numbers, then the steps.
    QImage legend = legendBoxImage(textWidth + kColumnGap + swatchesWidth, kZoneColourStepCount + 1, kTitle);
    QPainter painter(&legend);
    painter.setFont(legendFont());
    painter.setPen(windowStyle::black);
    const TZoneColourScale& scale = zoneColourScale(TZoneStation::station1);
    // Row offset and step order must match paintColumn, or the texts would stand beside the wrong
    // colours.
    for (int k = 0; k < kZoneColourStepCount; ++k)
        painter.drawText(QRect(kPadding, kPadding + (k + 2) * kRowHeight, textWidth, kRowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, stepText(scale[std::size_t(kZoneColourStepCount - 1 - k)]));
    int left = kPadding + textWidth + kColumnGap;
    for (const TZoneStation station : stations) {
        paintColumn(painter, left, station);
        left += kSwatchWidth + kColumnGap;
    }
    return legend;
}

/*
 * Measures the row texts, gets a box of fitting size from legendBoxImage, and then paints a
 * coloured line and its text for each row.
 */
#include "ui/pictures/line_legend.h"

#include "ui/pictures/legend_box.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QImage lineLegendImage(const QString& title, std::span<const TLineLegendRow> rows, double lineWidthPx)
{
    const QFontMetrics metrics(legendFont());
    // Stays 0 without rows, which leaves a box with the title alone.
    int textWidth = 0;
    for (const TLineLegendRow& row : rows)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(row.text));
    QImage image = legendBoxImage(legendBox::swatchWidth + legendBox::gap + textWidth, int(rows.size()), title);
    QPainter painter(&image);
    painter.setFont(legendFont());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The title takes the first row, hence k + 1: entry 0 starts at 4 + 14 = 18 and its line
        // lies at 25.
        const int top = legendBox::padding + int(k + 1) * legendBox::rowHeight;
        const int middle = top + legendBox::rowHeight / 2;
        painter.setPen(QPen(rows[k].colour, lineWidthPx));
        painter.drawLine(legendBox::padding, middle, legendBox::padding + legendBox::swatchWidth, middle);
        // The pen still has the row's colour and width from the line.
        painter.setPen(Qt::black);
        const int textLeft = legendBox::padding + legendBox::swatchWidth + legendBox::gap;
        painter.drawText(QRect(textLeft, top, textWidth, legendBox::rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         rows[k].text);
    }
    return image;
}

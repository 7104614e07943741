/*
 * Draws the framed box and title on which the line and zone legends paint their rows, and supplies
 * the font they measure and draw with.
 */
#include "ui/pictures/legend_box.h"

#include "ui/window/window_style.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kFontPx = 11;
const QColor kBackground(255, 255, 255, 220);

}  // namespace

QFont legendFont() { return pixelFont(kFontPx); }

QImage legendBoxImage(int contentWidth, int rows, const QString& title)
{
    using namespace legendBox;
    const QFont font = legendFont();
    const int width = 2 * padding + std::max(contentWidth, QFontMetrics(font).horizontalAdvance(title));
    // The extra row is the title's: 3 rows give 8 + 4 * 14 = 64 pixels.
    const int height = 2 * padding + (rows + 1) * rowHeight;
    QImage box(width, height, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setFont(font);
    painter.setPen(windowStyle::grey);
    painter.setBrush(kBackground);
    // A one-pixel outline reaches one pixel beyond the given size, so the minus one keeps the
    // right and bottom edges inside.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(windowStyle::black);
    painter.drawText(QRect(padding, padding, width - 2 * padding, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    return box;
}

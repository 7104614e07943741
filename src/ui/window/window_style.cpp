/*
 * Derives fonts from the application's font and recolours widgets through their palettes. Palette
 * changes start from the widget's current palette, so roles that are not named here keep their
 * colours.
 */
#include "ui/window/window_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

QFont pixelFont(int pixelHeight, bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont fontOfHeight(int lineHeight, bool bold)
{
    constexpr int kSmallest = 6;
    QFont font = pixelFont(lineHeight, bold);
    // Tries sizes from lineHeight down to 7 and stops at the first that fits. If none fits, 7
    // stays; for 6 or less the loop is skipped.
    for (int size = lineHeight; size > kSmallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= lineHeight)
            break;
    }
    return font;
}

void setBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

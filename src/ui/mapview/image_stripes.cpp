/*
 * Clears alternate diagonal bands of a picture in place: x + y of 0 to 2 stays, 3 to 5 is cleared,
 * 6 to 8 stays.
 */
#include "ui/mapview/image_stripes.h"

#include <QImage>

bool inClearStripe(int x, int y) { return ((x + y) / kStripeWidthPx) % 2 == 1; }

void cutStripes(QImage& picture)
{
    // The loop writes whole QRgb values, which needs 32 bits per pixel.
    if (!picture.hasAlphaChannel() || picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (inClearStripe(x, y))
                line[x] = 0;
    }
}

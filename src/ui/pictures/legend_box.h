#pragma once
// The box of the legends drawn over the map and the height-map picture: rows
// of one height under a title row, on a half-transparent white background
// with a grey frame, in a small font. GUI thread only.

#include <QFont>
#include <QImage>
#include <QString>

namespace legendBox {
inline constexpr int padding = 4;
inline constexpr int rowHeight = 14;
inline constexpr int swatchWidth = 16;
inline constexpr int swatchHeight = 10;
inline constexpr int gap = 6;
}  // namespace legendBox

QFont legendFont();

// The empty box for `rows` rows under the title, wide enough for the title and
// for `contentWidth` pixels between the paddings.
QImage legendBoxImage(int contentWidth, int rows, const QString& title);

#pragma once
// A legend of coloured lines: under its title, one row per class, a short
// line of the class's colour beside its text, in the shared legend box.
// GUI thread only.

#include <QColor>
#include <QImage>
#include <QString>

#include <span>

struct TLineLegendRow {
    QColor colour;
    QString text;
};

QImage lineLegendImage(const QString& title, std::span<const TLineLegendRow> rows, double lineWidthPx);

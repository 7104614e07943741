#pragma once
// A chart of the window drawn as a picture of a given size: an unseen chart of
// the same kind gets the same points and is laid out for that size, so its
// axis texts and legend keep their shape instead of being squeezed from the
// window's size. The chart on screen is left as it is. GUI thread only.

#include <QImage>
#include <QSize>

class QChartView;
class QWidget;

// Makes an empty chart of a kind (createProfileChart, createMarginChart).
using TChartFactory = QChartView* (*)(QWidget* parent);

QImage chartPicture(const QChartView& chart, TChartFactory createSameKind, QSize size);

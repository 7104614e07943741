#pragma once
// The two charts of the main window (Qt Charts):
//   Chart1, the path profile: left axis "Высота, м", bottom axis
//     "Расстояние 1-2, км", legend at the top centre with "Профиль трассы"
//     (hgtSeries, grey), "Зона Френеля f1" (fh1Series, red), "Зона Френеля f2"
//     (fl1Series, fuchsia), "Растительность" (hlcSeries, lime) and "Строения"
//     (hblSeries, maroon), all lines of width 2, and "Вода" (hwaSeries, blue,
//     width 3, small circles; each sea stretch a line of its own, the later
//     ones in unnamed series of the same look); outside the legend the upper
//     zone edges fh2Series (red) and fl2Series (fuchsia), the masts
//     h1antSeries and h2antSeries (width 5) and the line of sight hLOSSeries
//     (dashed, width 2).
//     The ground is drawn a second time over the vegetation and building
//     lines (hgtSeriesOnTop), which lie on it wherever there is no clutter.
//   Chart2, the margin: left axis "Запас , дБ", bottom axis
//     "Расстояние 1-2, км", Chart2LineSeries1 red and Chart2LineSeries2
//     fuchsia, width 3, no legend.
// Each series carries its name as object name. GUI thread only.

#include "core/chart_series.h"

#include <QString>

#include <vector>

class QChartView;
class QLineSeries;
class QWidget;

QChartView* createProfileChart(QWidget* parent);
QChartView* createMarginChart(QWidget* parent);

// Replaces the points of the chart's series named in `series` and fits the
// axes to every point the chart holds.
void showSeries(QChartView& chart, const std::vector<TChartSeries>& series);

// The points the chart shows, series by series, each with its stretches.
std::vector<TChartSeries> shownSeries(const QChartView& chart);

// Empties every series of the chart.
void clearChart(QChartView& chart);

// The series of the chart with that name, or nullptr.
QLineSeries* chartSeries(const QChartView& chart, const QString& name);

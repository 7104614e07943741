#pragma once
// TChartSeries: the points of one line series of a chart, named after the
// series object the window draws them into ("hgtSeries", "Chart2LineSeries1").
// The engine only computes the points; colours, widths and legends belong to
// the window.

#include <cstddef>
#include <string>
#include <vector>

struct TChartPoint {
    double x = 0;  // km from station 1
    double y = 0;  // m for the profile chart, dB for the margin chart

    bool operator==(const TChartPoint&) const = default;
};

struct TChartSeries {
    std::string name;
    std::vector<TChartPoint> points;  // in the order they are added to the series
    // Points that begin a stretch of their own: no line joins them to the
    // point before (separate sea stretches of the water line).
    std::vector<std::size_t> breaks;
};

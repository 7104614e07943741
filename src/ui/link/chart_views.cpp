/*
 * Builds the two line charts and moves points between TChartSeries records and the QLineSeries
 * that draw them. A style table creates the named series once, empty; later calls find them by
 * object name and only replace their points. A record with breaks needs several line series,
 * because one would join its stretches: the first stretch stays in the named series and the others
 * go into temporary series tagged with the kStretchOf property. shownSeries uses that tag to put
 * the record together again. Showing and clearing both end in fitAxes, which takes the ranges from
 * the points then in the chart.
 */
#include "ui/link/chart_views.h"

#include "ui/window/window_style.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <span>
#include <limits>
#include <utility>

namespace {

constexpr int kAxisFontPx = 10;
constexpr int kLegendFontPx = 8;
constexpr int kWaterMarkerPx = 3;

struct TSeriesStyle {
    const char* name;
    QColor colour;
    int width;
    const char* legend;  // nullptr: not in the legend
    Qt::PenStyle pen = Qt::SolidLine;
    bool markers = false;
};

// In drawing order; the legend lists its entries in this order.
const TSeriesStyle kProfileSeries[] = {
    {"hgtSeries", windowStyle::grey, 2, "Профиль трассы"},
    {"fh1Series", windowStyle::red, 2, "Зона Френеля f1"},
    {"fl1Series", windowStyle::fuchsia, 2, "Зона Френеля f2"},
    {"hlcSeries", windowStyle::limeLine, 2, "Растительность"},
    {"hblSeries", windowStyle::maroon, 2, "Строения"},
    {"fh2Series", windowStyle::red, 2, nullptr},
    {"fl2Series", windowStyle::fuchsia, 2, nullptr},
    {"h1antSeries", windowStyle::black, 5, nullptr},
    {"h2antSeries", windowStyle::black, 5, nullptr},
    {"hLOSSeries", windowStyle::black, 2, nullptr, Qt::DashLine},
    {"hwaSeries", windowStyle::blue, 3, "Вода", Qt::SolidLine, true},
    {"hgtSeriesOnTop", windowStyle::grey, 2, nullptr},
};

// Series that show the points of another one.
const std::pair<const char*, const char*> kCopiedSeries[] = {{"hgtSeries", "hgtSeriesOnTop"}};

const TSeriesStyle kMarginSeries[] = {
    {"Chart2LineSeries1", windowStyle::red, 3, nullptr},
    {"Chart2LineSeries2", windowStyle::fuchsia, 3, nullptr},
};

// The range of 0 to 1 is provisional: createChart ends with fitAxes, which sets the range and the
// ticks. The chart owns the axis.
QValueAxis* addAxis(QChart& chart, const QString& title, Qt::Alignment alignment)
{
    auto* axis = new QValueAxis(&chart);
    axis->setTitleText(title);
    axis->setTitleFont(pixelFont(kAxisFontPx + 1));
    axis->setLabelsFont(pixelFont(kAxisFontPx));
    axis->setLabelFormat("%g");
    axis->setRange(0, 1);
    chart.addAxis(axis, alignment);
    return axis;
}

// The series must already be in the chart, since Qt refuses to attach an axis to a series that
// belongs to no chart; callers therefore run addSeries on the chart first.
void attachAxes(QChart& chart, QLineSeries& series)
{
    for (QAbstractAxis* axis : chart.axes())
        series.attachAxis(axis);
}

QLineSeries* addSeries(QChart& chart, const TSeriesStyle& style)
{
    auto* series = new QLineSeries(&chart);
    series->setObjectName(style.name);
    // A series without legend text still gets a name here; what keeps it out of the legend is the
    // hiding of its marker in createChart.
    series->setName(style.legend != nullptr ? style.legend : style.name);
    QPen pen(style.colour, style.width, style.pen);
    // A flat cap ends the line exactly at its last point. Qt's default square cap would lengthen
    // it by half the pen width, which shows on the masts with their width of 5.
    pen.setCapStyle(Qt::FlatCap);
    series->setPen(pen);
    if (style.markers) {
        series->setPointsVisible(true);
        series->setMarkerSize(kWaterMarkerPx);
    }
    chart.addSeries(series);
    attachAxes(chart, *series);
    return series;
}

// The stretches of a series after its first are drawn by series of the same
// look, made for each showing and dropped at the next; they are not in the
// legend and carry the name of the series they continue as a property.
constexpr const char* kStretchOf = "stretchOf";

// Must run before new stretches are added, or those of the last showing would stay on the chart. A
// series without the property yields an empty string and so does not match a named one.
void removeStretches(QChart& chart, const QLineSeries& first)
{
    // series() returns a list of its own, so removing from the chart does not disturb the loop.
    for (QAbstractSeries* series : chart.series())
        if (series->property(kStretchOf).toString() == first.objectName()) {
            // removeSeries hands the ownership back to the caller, hence the delete.
            chart.removeSeries(series);
            delete series;
        }
}

// The look is copied from the series being continued, so a change in the style table reaches the
// stretches as well. The stretch gets no object name, which keeps chartSeries from finding it by a
// series name.
void addStretch(QChart& chart, const QLineSeries& first, const QList<QPointF>& points)
{
    auto* stretch = new QLineSeries(&chart);
    stretch->setProperty(kStretchOf, first.objectName());
    stretch->setPen(first.pen());
    stretch->setPointsVisible(first.pointsVisible());
    stretch->setMarkerSize(first.markerSize());
    stretch->replace(points);
    chart.addSeries(stretch);
    attachAxes(chart, *stretch);
    // The legend makes its marker when the series joins the chart, so it can be hidden only after
    // addSeries.
    for (QLegendMarker* marker : chart.legend()->markers(stretch))
        marker->setVisible(false);
}

// The points of `source` from `first` up to `end`, as the chart takes them.
QList<QPointF> chartPoints(const TChartSeries& source, std::size_t first, std::size_t end)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(end - first));
    for (std::size_t k = first; k < end; ++k)
        points.append(QPointF(source.points[k].x, source.points[k].y));
    return points;
}

// The first stretch into `target`, each later one into a stretch series.
void showStretches(QChart& chart, QLineSeries& target, const TChartSeries& source)
{
    // The bounds of the stretches, with the end of the points as the last one. Seven points with
    // breaks {3, 5} give {0, 3, 5, 7}: points 0 to 2 go to the target, 3 to 4 and 5 to 6 to a
    // stretch each. Without breaks the loop below does not run. The breaks must ascend and stay
    // within the points, as chartPoints indexes without a check.
    std::vector<std::size_t> starts{0};
    starts.insert(starts.end(), source.breaks.begin(), source.breaks.end());
    starts.push_back(source.points.size());
    target.replace(chartPoints(source, 0, starts[1]));
    for (std::size_t k = 1; k + 1 < starts.size(); ++k)
        addStretch(chart, target, chartPoints(source, starts[k], starts[k + 1]));
}

// Starts inverted, so the first value added becomes both bounds and empty() holds until then. A
// NaN passed to add leaves the bounds alone, because comparisons with it are false.
struct TRange {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();

    void add(double value)
    {
        min = std::min(min, value);
        max = std::max(max, value);
    }
    bool empty() const { return !(min <= max); }
};

// A tick step of 1, 2 or 5 times a power of ten giving about five ticks.
double niceStep(double span)
{
    // The span must be above zero, as its logarithm is taken; fitAxis sees to that. A span of 37
    // gives raw 7.4, magnitude 1 and factor 10, so a step of 10; a span of 12 gives raw 2.4 and a
    // step of 2.
    constexpr double kTicks = 5;
    const double raw = span / kTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalised = raw / magnitude;
    const double factor = normalised < 1.5 ? 1 : normalised < 3 ? 2 : normalised < 7 ? 5 : 10;
    return factor * magnitude;
}

// The distance axis spans the path exactly; the value axis is widened to
// whole steps. Ticks fall on multiples of the step either way.
void fitAxis(QChart& chart, Qt::Orientation orientation, TRange range, bool wholeSteps)
{
    // With no points the distance axis shows 0 to 1 and the value axis, once padded to whole steps
    // of 0.2, shows -0.2 to 1.2.
    if (range.empty())
        range = {0, 1};
    // A single value has no span to divide into steps, so it is put in the middle of a range of 2:
    // a flat line at 120 gets 119 to 121 before any rounding.
    if (range.max - range.min < 1e-9) {
        range.min -= 1;
        range.max += 1;
    }
    const double step = niceStep(range.max - range.min);
    if (wholeSteps) {
        // The pad of 2% keeps an extreme that falls on a tick off the edge of the plot. Values
        // from 100 to 180 have a step of 20 and a pad of 1.6, so 98.4 goes down to 80 and 181.6 up
        // to 200.
        const double pad = (range.max - range.min) * 0.02;
        range = {std::floor((range.min - pad) / step) * step, std::ceil((range.max + pad) / step) * step};
    }
    for (QAbstractAxis* axis : chart.axes(orientation)) {
        // The cast relies on addAxis being the place where axes are made, and it makes value axes.
        auto* valueAxis = static_cast<QValueAxis*>(axis);
        valueAxis->setRange(range.min, range.max);
        // Dynamic ticks are counted from the anchor, not from the start of the range. A distance
        // axis from 0 to 37 is therefore labelled at 0, 10, 20 and 30, and its end has no label.
        valueAxis->setTickType(QValueAxis::TicksDynamic);
        valueAxis->setTickAnchor(0);
        valueAxis->setTickInterval(step);
    }
}

// Takes in every series of the chart, stretches included, so it has to run after all points are in
// place. The cast holds because only line series are added to these charts.
void fitAxes(QChart& chart)
{
    TRange x, y;
    for (QAbstractSeries* series : chart.series())
        for (const QPointF& point : static_cast<QLineSeries*>(series)->points()) {
            x.add(point.x());
            y.add(point.y());
        }
    fitAxis(chart, Qt::Horizontal, x, false);
    fitAxis(chart, Qt::Vertical, y, true);
}

// The axes come before the series, since addSeries attaches a series to the axes the chart has at
// that moment. The view takes over the chart, and the parent owns the view.
QChartView* createChart(QWidget* parent, const char* objectName, const QString& leftTitle,
                        std::span<const TSeriesStyle> styles)
{
    auto* chart = new QChart;
    chart->setBackgroundBrush(windowStyle::white);
    chart->setMargins(QMargins(2, 2, 6, 2));
    chart->setBackgroundRoundness(0);
    addAxis(*chart, "Расстояние 1-2, км", Qt::AlignBottom);
    addAxis(*chart, leftTitle, Qt::AlignLeft);
    for (const TSeriesStyle& style : styles) {
        QLineSeries* series = addSeries(*chart, style);
        if (style.legend == nullptr)
            for (QLegendMarker* marker : chart->legend()->markers(series))
                marker->setVisible(false);
    }
    chart->legend()->setFont(pixelFont(kLegendFontPx));
    chart->legend()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignTop);

    auto* view = new QChartView(chart, parent);
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    setBackground(*view, windowStyle::white);
    // An empty chart has the axes of a cleared one from the start.
    fitAxes(*chart);
    return view;
}

}  // namespace

QChartView* createProfileChart(QWidget* parent)
{
    QChartView* view = createChart(parent, "Chart1", "Высота, м", kProfileSeries);
    view->setToolTip("Профиль трассы");
    return view;
}

QChartView* createMarginChart(QWidget* parent)
{
    QChartView* view = createChart(parent, "Chart2", "Запас , дБ", kMarginSeries);
    // No margin series has a legend text, so the whole legend goes and leaves its space to the
    // plot.
    view->chart()->legend()->setVisible(false);
    return view;
}

// Returns the series itself, still owned by the chart.
QLineSeries* chartSeries(const QChartView& chart, const QString& name)
{
    for (QAbstractSeries* series : chart.chart()->series())
        if (series->objectName() == name)
            return static_cast<QLineSeries*>(series);
    return nullptr;
}

// A record whose name the chart does not know is skipped. Series not named in the call keep their
// points and still count when the axes are fitted.
void showSeries(QChartView& chart, const std::vector<TChartSeries>& series)
{
    QChart& drawn = *chart.chart();
    for (const TChartSeries& source : series) {
        if (QLineSeries* target = chartSeries(chart, QString::fromStdString(source.name))) {
            removeStretches(drawn, *target);
            showStretches(drawn, *target, source);
        }
        // A copy takes all points of its source as one line, without regard to breaks.
        for (const auto& [original, copy] : kCopiedSeries)
            if (source.name == original)
                if (QLineSeries* target = chartSeries(chart, copy))
                    target->replace(chartPoints(source, 0, source.points.size()));
    }
    fitAxes(drawn);
}

// The reverse of showSeries, in two passes: first the named series, then the stretches appended to
// the one they continue. Copies such as hgtSeriesOnTop are returned too, under their own names.
std::vector<TChartSeries> shownSeries(const QChartView& chart)
{
    std::vector<TChartSeries> shown;
    const auto add = [](TChartSeries& to, const QLineSeries& from) {
        for (const QPointF& point : from.points())
            to.points.push_back({point.x(), point.y()});
    };
    for (const QAbstractSeries* series : chart.chart()->series())
        if (!series->property(kStretchOf).isValid()) {
            shown.push_back({series->objectName().toStdString(), {}, {}});
            add(shown.back(), *static_cast<const QLineSeries*>(series));
        }
    // The chart lists series in the order they were added, so the stretches come back in their
    // original order.
    for (const QAbstractSeries* series : chart.chart()->series())
        for (TChartSeries& first : shown)
            if (series->property(kStretchOf).toString().toStdString() == first.name) {
                // The number of points gathered so far is the index at which the next stretch
                // begins, so it must be noted before the points are appended: after a first
                // stretch of 3 points the break is 3.
                first.breaks.push_back(first.points.size());
                add(first, *static_cast<const QLineSeries*>(series));
            }
    return shown;
}

// Stretches are deleted, while named series are only emptied, because showSeries fills existing
// series and does not create missing ones.
void clearChart(QChartView& chart)
{
    for (QAbstractSeries* series : chart.chart()->series())
        if (series->property(kStretchOf).isValid()) {
            chart.chart()->removeSeries(series);
            delete series;
        } else {
            static_cast<QLineSeries*>(series)->clear();
        }
    fitAxes(*chart.chart());
}

#include "ui/pictures/chart_picture.h"

#include "ui/link/chart_views.h"

#include <QChartView>
#include <QLineSeries>

#include <memory>
#include <vector>

namespace {

std::vector<TChartSeries> chartPoints(const QChartView& chart)
{
    std::vector<TChartSeries> series;
    for (const QAbstractSeries* source : chart.chart()->series()) {
        TChartSeries copy{source->objectName().toStdString(), {}};
        for (const QPointF& point : static_cast<const QLineSeries*>(source)->points())
            copy.points.push_back({point.x(), point.y()});
        series.push_back(std::move(copy));
    }
    return series;
}

}  // namespace

QImage chartPicture(const QChartView& chart, TChartFactory createSameKind, QSize size)
{
    const std::unique_ptr<QChartView> unseen(createSameKind(nullptr));
    showSeries(*unseen, chartPoints(chart));
    unseen->resize(size);
    return unseen->grab().toImage();
}

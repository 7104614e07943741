/*
 * Copies the chart's shown series into a temporary chart without a parent, sizes it, then grabs
 * its image.
 */
#include "ui/pictures/chart_picture.h"

#include "ui/link/chart_views.h"

#include <QChartView>

#include <memory>

QImage chartPicture(const QChartView& chart, TChartFactory createSameKind, QSize size)
{
    const std::unique_ptr<QChartView> unseen(createSameKind(nullptr));
    showSeries(*unseen, shownSeries(chart));
    unseen->resize(size);
    return unseen->grab().toImage();
}

// The report's chart pictures: the window's chart drawn anew at the page's
// size, with its lines, while the chart on screen stays as it is. The water
// line breaks between sea stretches, on screen and in the picture, and has
// its legend entry.

#include "ui/pictures/chart_picture.h"
#include "ui/link/chart_views.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The pixels near the pure red of the first Fresnel zone (its line and its
// legend marker).
int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return count;
}

}  // namespace

class TChartPictureTest : public QObject {
    Q_OBJECT

private slots:
    void drawnAtTheAskedSizeWithTheWindowsPoints()
    {
        const std::unique_ptr<QChartView> shown(createProfileChart(nullptr));
        shown->resize(482, 328);
        showSeries(*shown, {{"hgtSeries", {{0, 120}, {20, 180}, {40, 140}}, {}},
                            {"fh1Series", {{0, 150}, {20, 230}, {40, 170}}, {}}});
        const QImage picture = chartPicture(*shown, createProfileChart, QSize(512, 256));
        QCOMPARE(picture.size(), QSize(512, 256));
        QCOMPARE(shown->size(), QSize(482, 328));
        QCOMPARE(chartSeries(*shown, "fh1Series")->count(), 3);

        // The line of the zone is there, more than a legend marker.
        const std::unique_ptr<QChartView> empty(createProfileChart(nullptr));
        const QImage emptyPicture = chartPicture(*empty, createProfileChart, QSize(512, 256));
        QVERIFY2(redPixels(picture) > redPixels(emptyPicture) + 100,
                 qPrintable(QString("%1 %2").arg(redPixels(picture)).arg(redPixels(emptyPicture))));
    }

    void theWaterLineBreaksBetweenSeaStretches()
    {
        const std::unique_ptr<QChartView> shown(createProfileChart(nullptr));
        const TChartSeries water{"hwaSeries", {{0, 0}, {1, 0}, {5, 0}, {6, 0}, {9, 0}}, {2, 4}};
        showSeries(*shown, {water});
        // No line joins 1 km to 5 km or 6 km to 9 km: three series of points.
        QCOMPARE(chartSeries(*shown, "hwaSeries")->points(), (QList<QPointF>{{0, 0}, {1, 0}}));
        QList<QList<QPointF>> drawn;
        for (QAbstractSeries* series : shown->chart()->series()) {
            const auto* line = static_cast<QLineSeries*>(series);
            if (line->pen().color() == chartSeries(*shown, "hwaSeries")->pen().color() && line->count() > 0)
                drawn.append(line->points());
        }
        QCOMPARE(drawn, (QList<QList<QPointF>>{{{0, 0}, {1, 0}}, {{5, 0}, {6, 0}}, {{9, 0}}}));

        const std::vector<TChartSeries> back = shownSeries(*shown);
        const auto again = std::find_if(back.begin(), back.end(), [](const auto& s) { return s.name == "hwaSeries"; });
        QVERIFY(again != back.end());
        QCOMPARE(again->points, water.points);
        QCOMPARE(again->breaks, water.breaks);

        // The legend names the water once; its later stretches have no entry.
        shown->resize(482, 328);
        shown->grab();
        QStringList legend;
        for (QLegendMarker* marker : shown->chart()->legend()->markers())
            if (marker->isVisible())
                legend << marker->label();
        QVERIFY2(legend.count("Вода") == 1 && legend.size() == 6, qPrintable(legend.join(", ")));

        // Shown again with one stretch: the others are gone; cleared: nothing.
        showSeries(*shown, {{"hwaSeries", {{0, 0}, {1, 0}}, {}}});
        QCOMPARE(shownSeries(*shown).size(), std::size_t(12));
        clearChart(*shown);
        for (QAbstractSeries* series : shown->chart()->series())
            QCOMPARE(static_cast<QLineSeries*>(series)->count(), 0);
        QCOMPARE(shown->chart()->series().size(), 12);
    }
};

QTEST_MAIN(TChartPictureTest)
#include "chart_picture_test.moc"

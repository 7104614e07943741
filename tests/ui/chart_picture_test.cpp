// The report's chart pictures: the window's chart drawn anew at the page's
// size, with its lines, while the chart on screen stays as it is.

#include "ui/pictures/chart_picture.h"
#include "ui/link/chart_views.h"

#include <QChartView>
#include <QLineSeries>
#include <QTest>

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
        showSeries(*shown, {{"hgtSeries", {{0, 120}, {20, 180}, {40, 140}}},
                            {"fh1Series", {{0, 150}, {20, 230}, {40, 170}}}});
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
};

QTEST_MAIN(TChartPictureTest)
#include "chart_picture_test.moc"

// The height-map picture: height bands (a boundary goes to the upper band,
// equal heights to band 9), water, the station markers, the legend of the
// bands and the zone circles.

#include "ui/pictures/height_map_image.h"

#include <QTest>

namespace {

// A loaded area of 1 x 1 degree whose heights run from 100 m (west) to 300 m
// (east), with a strip of water along the south edge.
THeightMap rampMap()
{
    THeightMap map;
    map.north = 56;
    map.south = 55;
    map.west = 37;
    map.east = 38;
    for (int x = 0; x < kHeightMapSide; ++x)
        for (int y = 0; y < kHeightMapSide; ++y) {
            map.height(x, y) = static_cast<std::int16_t>(100 + 200 * x / kHeightMapLast);
            map.landCover(x, y) = y > 500 ? 0 : 11;
        }
    return map;
}

}  // namespace

class THeightMapImageTest : public QObject {
    Q_OBJECT

private slots:
    void bandsTakeBoundariesUpwards_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("band");
        QTest::newRow("lowest") << 100.0 << 0;
        QTest::newRow("inside band 0") << 119.9 << 0;
        QTest::newRow("boundary 0/1") << 120.0 << 1;
        QTest::newRow("inside band 5") << 215.0 << 5;
        QTest::newRow("highest") << 300.0 << 9;
    }
    void bandsTakeBoundariesUpwards()
    {
        QFETCH(double, height);
        QFETCH(int, band);
        QCOMPARE(heightBand(height, 100, 20), band);
    }

    void equalHeightsPaintEveryLandCellInBand9()
    {
        QCOMPARE(heightBand(150, 150, 0), 9);
        THeightMap flat = rampMap();
        flat.height.fill(150);
        const QImage picture = renderHeightMap(flat, TInputData{});
        QCOMPARE(picture.pixelColor(300, 100), QColor(204, 102, 51));
    }

    void picturePaintsBandsWaterAndStations()
    {
        const THeightMap map = rampMap();
        TInputData input;
        input.latitude = {0, 56, 55.5};  // station 1 at the north-west corner
        input.longitude = {0, 37, 37.5};
        const QImage picture = renderHeightMap(map, input);
        QCOMPARE(picture.size(), QSize(512, 512));
        QCOMPARE(picture.pixelColor(30, 200), QColor(51, 102, 0));    // band 0
        QCOMPARE(picture.pixelColor(500, 200), QColor(204, 102, 51)); // band 9
        QCOMPARE(picture.pixelColor(300, 505), QColor(64, 102, 255)); // water whatever its height
        QCOMPARE(heightMapPixel(map, 56, 37), QPoint(0, 0));
        QCOMPARE(heightMapPixel(map, 55.5, 37.5), QPoint(256, 256));
        QCOMPARE(picture.pixelColor(256 + 3, 256), QColor(255, 0, 0));  // the circle of station 2
        QCOMPARE(picture.pixelColor(128, 128), QColor(255, 0, 0));      // the line between the stations
    }

    // Station 1 holds the top right corner, so the legend of the ten bands of
    // 20 m from 100 m and of water goes top left, over land of band 0.
    void heightLegendTakesACornerClearOfTheStations()
    {
        const THeightMap map = rampMap();
        QCOMPARE(heightBands(map).hMin, 100.0);
        QCOMPARE(heightBands(map).step, 20.0);
        TInputData input;
        input.latitude = {0, 56, 55.5};
        input.longitude = {0, 38, 37.5};
        const QImage picture = renderHeightMap(map, input);
        constexpr int kSwatchX = 6 + 4 + 8;  // corner margin, padding, half a swatch
        constexpr int kFirstRowY = 6 + 4 + 14 + 7;
        QCOMPARE(picture.pixelColor(kSwatchX, kFirstRowY), QColor(204, 102, 51));             // band 9 on top
        QCOMPARE(picture.pixelColor(kSwatchX, kFirstRowY + 9 * 14), QColor(51, 102, 0));      // band 0
        QCOMPARE(picture.pixelColor(kSwatchX, kFirstRowY + 10 * 14), QColor(64, 102, 255));   // water
        QCOMPARE(picture.pixelColor(500, 100), QColor(204, 102, 51));  // nothing over the right edge
    }

    void zoneCirclesAreDrawnInTheirBoxes()
    {
        QImage picture(512, 512, QImage::Format_RGB32);
        picture.fill(Qt::black);
        TZoneMarks marks;
        marks.colour = {255, 0, 255};
        marks.imageCircles = {{8 * 10 - 6, 8 * 20 - 6, 8 * 10 - 2, 8 * 20 - 2}};
        drawZoneCircles(picture, marks);
        QCOMPARE(picture.pixelColor(8 * 10 - 6, 8 * 20 - 4), QColor(255, 0, 255));
        QCOMPARE(picture.pixelColor(8 * 10 + 4, 8 * 20 + 4), QColor(Qt::black));
    }
};

QTEST_MAIN(THeightMapImageTest)
#include "height_map_image_test.moc"

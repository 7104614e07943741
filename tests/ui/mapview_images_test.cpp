// Pictures over the map: a picture regular in degrees lands cell by cell where
// its latitudes are on the Mercator map, pictures are replaced by name and
// removed with their group, and a corner picture keeps clear of what the map
// shows.

#include <QPainter>
#include <QTest>

#include "ui/mapview/free_corner.h"
#include "ui/mapview/map_view.h"

namespace {

constexpr int kCells = 8;

QColor cellColour(int row, int column) { return QColor(20 + 28 * column, 20 + 28 * row, 200); }

// kCells x kCells cells, each of its own colour, one pixel per cell.
TMapImage checkerOverEurope()
{
    QImage image(kCells, kCells, QImage::Format_ARGB32);
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column)
            image.setPixelColor(column, row, cellColour(row, column));
    return {"cells", image, 70.0, 40.0, 0.0, 30.0, false};
}

// A view without tiles, grid or scale bar: only the overlays.
void plainView(TMapView& view, double latDeg, double lonDeg, int zoom)
{
    view.setActive(false);
    view.setGridVisible(false);
    view.setScaleBarVisible(false);
    view.setZoom(zoom);
    view.setCenter(latDeg, lonDeg);
}

}  // namespace

class TMapViewImagesTest : public QObject {
    Q_OBJECT

private slots:
    // Between 40° and 70° N a picture stretched linearly would put the middle
    // rows about 30 pixels off at zoom 3: each cell's centre must show its colour.
    void cellsLandAtTheirLatitudes()
    {
        TMapView view;
        plainView(view, 55.0, 15.0, 3);
        view.addImage(1, checkerOverEurope());
        const QImage shown = view.renderImage();
        const double cellLat = 30.0 / kCells;
        const double cellLon = 30.0 / kCells;
        for (int row = 0; row < kCells; ++row)
            for (int column = 0; column < kCells; ++column) {
                const QPointF centre = view.latLonToPixel(70.0 - (row + 0.5) * cellLat, (column + 0.5) * cellLon);
                QCOMPARE(shown.pixelColor(centre.toPoint()), cellColour(row, column));
            }
    }

    void picturesAreReplacedByNameAndRemovedWithTheirGroup()
    {
        TMapView view;
        plainView(view, 55.0, 15.0, 3);
        TMapImage first = checkerOverEurope();
        view.addImage(1, first);
        TMapImage red = first;
        red.image.fill(Qt::red);
        view.addImage(1, red);
        TMapImage other = red;
        other.name = "other";
        view.addImage(2, other);
        view.setCornerImage(1, QImage(10, 10, QImage::Format_ARGB32));
        QCOMPARE(view.overlayCount(1), 2);
        QCOMPARE(view.renderImage().pixelColor(view.latLonToPixel(55.0, 15.0).toPoint()), QColor(Qt::red));
        view.removeGroup(1);
        QCOMPARE(view.overlayCount(1), 0);
        QCOMPARE(view.overlayCount(2), 1);
    }

    void cornerPictureAvoidsPointsAndLines_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<QPointF>("corner");
        const QLineF none(-50, -50, -40, -40);
        QTest::newRow("all free: top right") << QRectF() << none << QPointF(406, 6);
        QTest::newRow("station top right") << QRectF(480, 20, 20, 20) << none << QPointF(6, 6);
        QTest::newRow("path across the top") << QRectF() << QLineF(0, 30, 512, 60) << QPointF(406, 406);
        QTest::newRow("station top right, lines everywhere")
            << QRectF(480, 20, 20, 20) << QLineF(0, 0, 512, 512) << QPointF(6, 6);
        QTest::newRow("every corner taken")
            << QRectF(0, 0, 512, 512) << QLineF(400, 500, 500, 400) << QPointF(406, 6);
    }

    void cornerPictureAvoidsPointsAndLines()
    {
        QFETCH(QRectF, box);
        QFETCH(QLineF, line);
        QFETCH(QPointF, corner);
        TCornerObstacles obstacles{{}, {line}};
        if (!box.isNull())
            obstacles.boxes.push_back(box);
        QCOMPARE(freeCorner(QSizeF(100, 100), QSizeF(512, 512), obstacles).topLeft(), corner);
    }
};

QTEST_MAIN(TMapViewImagesTest)
#include "mapview_images_test.moc"

// The pure geometry of the map view: Web Mercator, view pixels and corners,
// visible tiles, quadkeys, coordinate texts and great-circle distance.

#include <QTest>
#include <set>

#include "ui/mapview/geo_text.h"
#include "ui/mapview/great_circle.h"
#include "ui/mapview/scale_bar.h"
#include "ui/mapview/tile_grid.h"
#include "ui/mapview/web_mercator.h"

// Latitudes of the world's quarter and three-eighths lines (from the top):
// atan(sinh(pi / 2)) and atan(sinh(pi / 4)).
constexpr double lat66 = 66.51326044311186;
constexpr double lat41 = 40.979898069620134;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the test of the same name without the suffix, which
// then runs once per row and reads its row with QFETCH.
class TMapViewGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void projectsKnownPoints();
    void pixelAndPositionRoundTrip_data();
    void pixelAndPositionRoundTrip();
    void visibleCornersOfAKnownView();
    void wideOrStraddlingViewsSpanTheWholeWorld_data();
    void wideOrStraddlingViewsSpanTheWholeWorld();
    void listsTheTilesOfAView();
    void wrapsTilesOfAViewWiderThanTheWorld();
    void zoomingAtAPixelKeepsItsPosition();
    void namesTilesByQuadkey_data();
    void namesTilesByQuadkey();
    void writesCoordinates_data();
    void writesCoordinates();
    void measuresGreatCircleDistance_data();
    void measuresGreatCircleDistance();
    void picksARoundScaleBar();
};

// The expected numbers follow from a world that is 256 * 2^zoom pixels wide and high, with its
// origin at the top left corner. Zoom 1 is thus 512 pixels round and puts 0°, 0° at 256, 256.
void TMapViewGeometryTest::projectsKnownPoints() {
    const TWorldPoint origin = latLonToWorld({0.0, 0.0}, 1);
    QCOMPARE(origin.x, 256.0);
    QCOMPARE(origin.y, 256.0);
    const TWorldPoint corner = latLonToWorld({maxMercatorLatDeg, -180.0}, 5);
    QCOMPARE(corner.x, 0.0);
    // QCOMPARE on doubles uses a relative tolerance, which is useless around zero, so the top edge
    // is checked against an absolute one.
    QVERIFY(std::fabs(corner.y) < 1e-6);
    // Zoom 3 is 2048 pixels high, so the quarter line lies at 512. The longitude plays no part in
    // y.
    QVERIFY(std::fabs(latLonToWorld({lat66, 45.0}, 3).y - 512.0) < 1e-9);
    QCOMPARE(latLonToWorld({90.0, 0.0}, 2).y, latLonToWorld({maxMercatorLatDeg, 0.0}, 2).y);  // clamped
    // The inverse of the check above: x = 512 of 2048 is a quarter of the way round, -180 + 90 =
    // -90 degrees.
    const TLatLon back = worldToLatLon({512.0, 512.0}, 3);
    QVERIFY(std::fabs(back.latDeg - lat66) < 1e-12);
    QCOMPARE(back.lonDeg, -90.0);
    QCOMPARE(worldToLatLon({0.0, -100.0}, 1).latDeg, maxMercatorLatDeg);  // above the world
    QCOMPARE(worldToLatLon({512.0, 256.0}, 1).lonDeg, -180.0);           // right edge wraps
}

void TMapViewGeometryTest::pixelAndPositionRoundTrip_data() {
    QTest::addColumn<double>("latDeg");
    QTest::addColumn<double>("lonDeg");
    QTest::addColumn<int>("zoom");
    // Every row is seen through a 512 by 512 view, so the zoom decides how much of the world it
    // covers, from a town block to the whole map.
    QTest::newRow("Moscow, zoom 10") << 55.7558 << 37.6173 << 10;
    QTest::newRow("Sydney, zoom 19") << -33.8688 << 151.2093 << 19;
    QTest::newRow("whole world, zoom 1") << 0.0 << 0.0 << 1;
    // At zoom 6, 512 pixels are 11.25 degrees, so this view runs past 180. Pixels on its right get
    // longitudes near -180 and must still come back to the right side, not a whole world width
    // away.
    QTest::newRow("180th meridian, zoom 6") << 65.0 << 179.9 << 6;
    // The centre lies about 460 pixels below the top of the 4096-pixel world, so the view's upper
    // edge is still on the map and no latitude is clamped.
    QTest::newRow("far north, zoom 4") << 80.0 << -170.0 << 4;
}

void TMapViewGeometryTest::pixelAndPositionRoundTrip() {
    QFETCH(double, latDeg);
    QFETCH(double, lonDeg);
    QFETCH(int, zoom);
    const TMapViewport view{{latDeg, lonDeg}, zoom, 512, 512};
    // The far corner is 511 and not 512 because at zoom 1 the view is exactly one world wide:
    // pixels 0 and 512 would be the same meridian and could not be told apart on the way back.
    for (const QPointF pixel : {QPointF(0, 0), QPointF(511, 511), QPointF(100, 400), QPointF(256, 256)}) {
        const TLatLon position = viewPixelToLatLon(view, pixel.x(), pixel.y());
        const TWorldPoint back = latLonToViewPixel(view, position);
        QVERIFY2(std::hypot(back.x - pixel.x(), back.y - pixel.y()) < 1.0,
                 qPrintable(QStringLiteral("(%1, %2) came back as (%3, %4)")
                                .arg(pixel.x())
                                .arg(pixel.y())
                                .arg(back.x)
                                .arg(back.y)));
    }
    // The middle pixel of the view, half of 512 each way, must give back the centre, here within
    // 1e-9 degrees instead of the one pixel allowed above.
    const TLatLon centre = viewPixelToLatLon(view, 256, 256);
    QVERIFY(std::fabs(centre.latDeg - latDeg) < 1e-9);
    QVERIFY(std::fabs(centre.lonDeg - lonDeg) < 1e-9);
}

void TMapViewGeometryTest::visibleCornersOfAKnownView() {
    // Zoom 3 is 2048 pixels round; 512 of them around 0°, 0° reach 45° east and
    // west and an eighth of the world's height north and south.
    const TGeoBounds bounds = visibleBounds({{0.0, 0.0}, 3, 512, 512});
    // The view's top edge is at 1024 - 256 = 768 of 2048 pixels, three eighths of the way down,
    // and the bottom edge mirrors it.
    QVERIFY(std::fabs(bounds.northDeg - lat41) < 1e-12);
    QVERIFY(std::fabs(bounds.southDeg + lat41) < 1e-12);
    QCOMPARE(bounds.westDeg, -45.0);
    QCOMPARE(bounds.eastDeg, 45.0);
    // Near the 180th meridian but not across it.
    const TGeoBounds east = visibleBounds({{0.0, 178.0}, 8, 512, 256});
    // Zoom 8 is 65536 pixels round, so half the width, 256 pixels, is 360 / 256 = 1.40625 degrees.
    // The east edge stays at 179.40625, just short of the meridian.
    QCOMPARE(east.westDeg, 178.0 - 360.0 / 256.0);
    QCOMPARE(east.eastDeg, 178.0 + 360.0 / 256.0);
    // Beyond the poles the view reports the edge of the map.
    const TGeoBounds tall = visibleBounds({{80.0, 0.0}, 1, 256, 1024});
    // The view is 1024 pixels high over a world of 512, so it sticks out at both ends even though
    // its centre is far north, and both latitudes are cut to the Mercator limit.
    QCOMPARE(tall.northDeg, maxMercatorLatDeg);
    QCOMPARE(tall.southDeg, -maxMercatorLatDeg);
}

// Two kinds of view share one answer: those at least a world wide, and narrow ones that have the
// 180th meridian inside.
void TMapViewGeometryTest::wideOrStraddlingViewsSpanTheWholeWorld_data() {
    QTest::addColumn<double>("lonDeg");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("widthPx");
    QTest::newRow("exactly the world") << 0.0 << 1 << 512;
    QTest::newRow("wider than the world") << 30.0 << 1 << 800;
    QTest::newRow("more than twice the world") << -170.0 << 1 << 1500;
    QTest::newRow("across 180 from the east") << 179.9 << 5 << 512;
    // Half the view is only about 0.088 degrees at zoom 12, which takes the west edge to about
    // -180.038: a crossing by a few hundredths of a degree must count too.
    QTest::newRow("across 180 from the west") << -179.95 << 12 << 512;
}

// A view across 180 would have its west edge numerically east of its east edge. The bounds widen
// to the full circle instead, so west stays below east, while the latitudes remain those of the
// view.
void TMapViewGeometryTest::wideOrStraddlingViewsSpanTheWholeWorld() {
    QFETCH(double, lonDeg);
    QFETCH(int, zoom);
    QFETCH(int, widthPx);
    const TGeoBounds bounds = visibleBounds({{10.0, lonDeg}, zoom, widthPx, 512});
    QCOMPARE(bounds.westDeg, -180.0);
    QCOMPARE(bounds.eastDeg, 180.0);
    QVERIFY(bounds.northDeg > bounds.southDeg);
}

void TMapViewGeometryTest::listsTheTilesOfAView() {
    // Centred on the middle of tile 618, 320 at zoom 10: a 512-pixel view shows
    // that tile whole and halves of its eight neighbours.
    const std::vector<TTilePlacement> tiles = visibleTiles({{55.67758441108951, 37.44140625}, 10, 512, 512});
    // Keys go into a set to show that the nine placements are nine different tiles. The smallest
    // and the largest key are then the top left and bottom right neighbours.
    std::set<TTileKey> keys;
    for (const TTilePlacement& tile : tiles) {
        keys.insert(tile.key);
    }
    QCOMPARE(tiles.size(), std::size_t{9});
    QCOMPARE(keys.size(), std::size_t{9});
    QCOMPARE(*keys.begin(), (TTileKey{10, 617, 319}));
    QCOMPARE(*keys.rbegin(), (TTileKey{10, 619, 321}));
    // The list starts with the tile under the centre of the view. It is 256 pixels wide in a view
    // of 512, which leaves (512 - 256) / 2 = 128 pixels on each side.
    QCOMPARE(tiles.front().key, (TTileKey{10, 618, 320}));
    QVERIFY(std::fabs(tiles.front().leftPx - 128.0) < 1e-6);
    QVERIFY(std::fabs(tiles.front().topPx - 128.0) < 1e-6);
}

void TMapViewGeometryTest::wrapsTilesOfAViewWiderThanTheWorld() {
    // The world is 512 pixels wide here, so the view reaches from x = -244 to 756 and touches
    // columns -1 to 2. Columns -1 and 2 must be renamed to 1 and 0, giving about eight placements
    // of four tiles.
    const std::vector<TTilePlacement> tiles = visibleTiles({{0.0, 0.0}, 1, 1000, 512});
    std::set<TTileKey> keys;
    for (const TTilePlacement& tile : tiles) {
        QVERIFY(isValidTile(tile.key));
        keys.insert(tile.key);
    }
    QCOMPARE(keys.size(), std::size_t{4});  // every tile of zoom 1, some drawn twice
    QVERIFY(tiles.size() > 4);
    // Rows above and below the world are not asked for.
    for (const TTilePlacement& tile : visibleTiles({{0.0, 0.0}, 1, 256, 2000})) {
        QVERIFY(isValidTile(tile.key));
    }
}

// The position under the cursor is taken before the zoom, then looked up again in a view built on
// the returned centre. The new zooms lie far below, just above and far above the old 9.
void TMapViewGeometryTest::zoomingAtAPixelKeepsItsPosition() {
    const TMapViewport view{{55.75, 37.62}, 9, 512, 512};
    const TLatLon before = viewPixelToLatLon(view, 100.0, 400.0);
    for (int newZoom : {1, 10, 19}) {
        const TMapViewport zoomed{centreAfterZoomAt(view, newZoom, 100.0, 400.0), newZoom, 512, 512};
        const TWorldPoint pixel = latLonToViewPixel(zoomed, before);
        QVERIFY(std::fabs(pixel.x - 100.0) < 1e-3 || newZoom == 1);  // zoom 1 wraps the world
        QVERIFY(std::fabs(pixel.y - 400.0) < 1e-3 || newZoom == 1);
    }
    // Dragging the map 256 pixels to the right brings what was 256 pixels left of the middle, at x
    // = 0, into the centre.
    const TLatLon dragged = centreAfterDrag(view, 256.0, 0.0);
    QVERIFY(std::fabs(dragged.lonDeg - viewPixelToLatLon(view, 0.0, 256.0).lonDeg) < 1e-12);
}

void TMapViewGeometryTest::namesTilesByQuadkey_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("expected");
    // Each digit is the x bit plus twice the y bit, highest bit first. With x = 011 and y = 101
    // that gives 0 + 2, 1 + 0, 1 + 2, so 213.
    QTest::newRow("the published example") << 3 << 3 << 5 << "213";
    QTest::newRow("top left") << 1 << 0 << 0 << "0";
    QTest::newRow("bottom right") << 2 << 3 << 3 << "33";
    // All 19 bits of x are set and none of y, so every digit is 1 and the key is as long as the
    // zoom.
    QTest::newRow("zoom 19") << 19 << (1 << 19) - 1 << 0 << QString(19, '1');
}

void TMapViewGeometryTest::namesTilesByQuadkey() {
    QFETCH(int, zoom);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(quadKey({zoom, x, y})), expected);
}

void TMapViewGeometryTest::writesCoordinates_data() {
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("north") << true << 55.123456 << QString::fromUtf8("55.123456° N");
    QTest::newRow("south, padded") << true << -33.5 << QString::fromUtf8("33.500000° S");
    QTest::newRow("equator") << true << 0.0 << QString::fromUtf8("0.000000°");
    // Negative zero must show neither a minus sign nor a letter.
    QTest::newRow("negative zero") << true << -0.0 << QString::fromUtf8("0.000000°");
    // The letter follows the value itself, not the rounded digits: a tiny positive latitude prints
    // as zeros but keeps its N.
    QTest::newRow("just north of the equator") << true << 1e-9 << QString::fromUtf8("0.000000° N");
    QTest::newRow("east, rounded") << false << 37.6173456 << QString::fromUtf8("37.617346° E");
    QTest::newRow("west") << false << -122.4194 << QString::fromUtf8("122.419400° W");
    QTest::newRow("Greenwich") << false << 0.0 << QString::fromUtf8("0.000000°");
    QTest::newRow("180") << false << 180.0 << QString::fromUtf8("180.000000° E");
}

void TMapViewGeometryTest::writesCoordinates() {
    QFETCH(bool, latitude);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const std::string text = latitude ? latitudeText(value) : longitudeText(value);
    QCOMPARE(QString::fromStdString(text), expected);
}

void TMapViewGeometryTest::measuresGreatCircleDistance_data() {
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("expectedKm");
    // 2 pi R / 360 per degree along the equator, on R = 6378137 m.
    QTest::newRow("one degree of the equator") << 0.0 << 0.0 << 0.0 << 1.0 << 111.31949079327357;
    QTest::newRow("equator to pole") << 0.0 << 0.0 << 90.0 << 0.0 << 10018.754171394622;
    // Half the circumference, pi R, is the longest distance there can be.
    QTest::newRow("antipodes") << 0.0 << 0.0 << 0.0 << 180.0 << 20037.508342789244;
    QTest::newRow("Moscow - St Petersburg") << 55.7558 << 37.6173 << 59.9343 << 30.3351 << 633.7293118345112;
    // The longitudes differ by 359 as numbers but by one degree on the ground, so the result is
    // near 111.32 * cos 10° = 109.63 km.
    QTest::newRow("across 180") << 10.0 << 179.5 << 10.0 << -179.5 << 109.62825563614001;
    QTest::newRow("same point") << 55.0 << 37.0 << 55.0 << 37.0 << 0.0;
}

void TMapViewGeometryTest::measuresGreatCircleDistance() {
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, expectedKm);
    const double distanceKm = greatCircleDistanceKm({lat1, lon1}, {lat2, lon2});
    // The tolerance is a millimetre and absolute, so that it also holds for the row that expects
    // zero. A failure prints 17 digits, enough to tell any two doubles apart.
    QVERIFY2(std::fabs(distanceKm - expectedKm) < 1e-6, qPrintable(QString::number(distanceKm, 'g', 17)));
    // Swapping the ends must not change the distance.
    QCOMPARE(greatCircleDistanceKm({lat2, lon2}, {lat1, lon1}), distanceKm);
}

void TMapViewGeometryTest::picksARoundScaleBar() {
    for (int zoom = 1; zoom <= 19; ++zoom) {
        const TScaleBar bar = scaleBarFor({{55.75, 37.62}, zoom, 512, 512}, 128.0);
        // Dividing by the power of ten below the distance leaves its leading figure: 2000 has a
        // logarithm of 3.3, so 2000 / 1000 = 2. It must be 1, 2 or 5.
        const double mantissa = bar.distanceM / std::pow(10.0, std::floor(std::log10(bar.distanceM)));
        QVERIFY2(std::fabs(mantissa - 1.0) < 1e-9 || std::fabs(mantissa - 2.0) < 1e-9 ||
                     std::fabs(mantissa - 5.0) < 1e-9,
                 qPrintable(QString::number(bar.distanceM)));
        // The widest gap between neighbouring round distances is from 2 to 5, a factor of 2.5. A
        // bar of 128 / 2.5 = 51.2 pixels or less would mean that the next distance fitted as well,
        // so this checks that the longest fitting one was picked.
        QVERIFY(bar.lengthPx <= 128.0 && bar.lengthPx > 128.0 / 2.5);
    }
    QCOMPARE(scaleBarText(2000.0), QString::fromUtf8("2 км"));
    QCOMPARE(scaleBarText(500.0), QString::fromUtf8("500 м"));
}

// The class is declared in a .cpp file, so the moc output has to be included here for its slots to
// be found.
QTEST_MAIN(TMapViewGeometryTest)
#include "mapview_geometry_test.moc"

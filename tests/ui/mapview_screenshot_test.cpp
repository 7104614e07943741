// A map with two stations and the path between them, drawn offline from tiles
// that a local server sent earlier: the picture the main window shows. Leaves
// mapview_screenshot.png in the working folder for a look.

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>
#include <random>

#include "mapview_tile_server.h"
#include "ui/mapview/map_view.h"

namespace {

// The overlay group that the track and both station markers share.
constexpr int systemGroup = 20;
// Also the zoom at which line widths have their nominal size. The test looks for the cache folder
// of zoom 10 by name, so the two must change together.
constexpr int demoZoom = 10;
const TLatLon station1{55.712, 37.318};
const TLatLon station2{55.838, 37.781};

// A made-up landscape around the stations, drawn in world pixels so that tiles
// fit together at every zoom.
class TLandscape {
public:
    // One generator with a fixed seed feeds every shape, so the landscape repeats from run to run.
    // Adding, removing or reordering calls here changes all the shapes drawn after them.
    TLandscape() {
        std::mt19937 random(20240601);
        auto blobs = [&](int count, double minRadius, double maxRadius, const QColor& colour) {
            std::uniform_real_distribution<double> lat(55.50, 56.05), lon(37.05, 38.05), radius(minRadius, maxRadius);
            for (int i = 0; i < count; ++i) {
                areas_.push_back({blob({lat(random), lon(random)}, radius(random), random), colour});
            }
        };
        blobs(40, 0.006, 0.030, QColor(205, 235, 176));  // meadows
        blobs(45, 0.008, 0.045, QColor(173, 209, 158));  // forests
        blobs(7, 0.004, 0.012, QColor(170, 211, 223));   // lakes
        // Towns are added last and so are painted over meadows, forests and lakes.
        for (const TLatLon town : {TLatLon{55.655, 37.36}, TLatLon{55.885, 37.69}, TLatLon{55.80, 37.47},
                                   TLatLon{55.62, 37.74}, TLatLon{55.92, 37.28}}) {
            areas_.push_back({blob(town, 0.022, random), QColor(224, 223, 223)});
        }
    }

    // Paints the whole landscape for each tile and lets the image's edges cut it. Later layers
    // cover earlier ones: areas, river, railway, roads.
    QImage tile(const TTileKey& key) const {
        QImage image(tileSizePx, tileSizePx, QImage::Format_RGB32);
        image.fill(QColor(242, 239, 233));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the tile's top left world pixel to 0, 0, so the shapes can keep their world
        // coordinates: column 618 shifts everything left by 618 * 256 = 158208 pixels.
        painter.translate(-key.x * tileSizePx, -key.y * tileSizePx);
        // Doubles with each zoom level: 1 at zoom 10, 4 at zoom 12. There the river is 28 pixels
        // wide, while the roads, which take the square root, only double.
        const double detail = std::ldexp(1.0, key.zoom - demoZoom);  // line widths grow with the zoom
        for (const auto& [outline, colour] : areas_) {
            painter.setPen(QPen(colour.darker(108), 1.0));
            painter.setBrush(colour);
            painter.drawPath(world(outline, key.zoom, true));
        }
        line(painter, river(), key.zoom, QColor(170, 211, 223), 7.0 * detail);
        line(painter, {{55.55, 37.10}, {55.68, 37.30}, {55.72, 37.45}, {55.80, 37.62}, {55.85, 37.80}, {55.99, 38.0}},
             key.zoom, QColor(160, 160, 160), 2.0, Qt::DashLine);  // railway
        for (const auto& road : roads()) {
            // Each road is drawn twice, a wide dark line and a narrower light one on top, which
            // leaves a dark edge on both sides.
            line(painter, road, key.zoom, QColor(200, 150, 90), 5.0 * std::sqrt(detail));
            line(painter, road, key.zoom, QColor(252, 214, 164), 3.0 * std::sqrt(detail));
        }
        return image;
    }

private:
    struct TArea {
        std::vector<TLatLon> outline;
        QColor colour;
    };

    // Makes a ragged 16-sided outline whose corners lie at 0.65 to 1.25 of the radius. The
    // generator comes by reference so that the draws advance the shared sequence.
    static std::vector<TLatLon> blob(TLatLon centre, double radiusDeg, std::mt19937& random) {
        std::uniform_real_distribution<double> jitter(0.65, 1.25);
        std::vector<TLatLon> outline;
        for (int i = 0; i < 16; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / 16.0;
            const double r = radiusDeg * jitter(random);
            // A degree of longitude at these latitudes is a little under 0.6 of a degree of
            // latitude on the ground, so shrinking the latitude part keeps the blobs roughly
            // round.
            outline.push_back({centre.latDeg + r * 0.6 * std::sin(angle), centre.lonDeg + r * std::cos(angle)});
        }
        return outline;
    }

    // Two sine waves of different length around 55.765 give the bends. The latitude stays within
    // 0.047 degrees of that line.
    static std::vector<TLatLon> river() {
        std::vector<TLatLon> points;
        for (double lon = 37.0; lon <= 38.1; lon += 0.005) {
            points.push_back({55.765 + 0.035 * std::sin(lon * 23.0) + 0.012 * std::sin(lon * 71.0), lon});
        }
        return points;
    }

    // Several of these points are the town centres from the constructor, repeated by value: moving
    // a town means moving its road points too.
    static std::vector<std::vector<TLatLon>> roads() {
        return {{{55.655, 37.36}, {55.73, 37.41}, {55.80, 37.47}, {55.85, 37.58}, {55.885, 37.69}},
                {{55.92, 37.28}, {55.86, 37.38}, {55.80, 37.47}, {55.70, 37.62}, {55.62, 37.74}},
                {{55.55, 37.22}, {55.655, 37.36}, {55.79, 37.27}, {55.92, 37.28}},
                {{55.62, 37.74}, {55.73, 37.88}, {55.885, 37.69}, {55.99, 37.66}}};
    }

    // The path is in pixels of the whole world at this zoom, not of one tile. Neighbouring tiles
    // draw the same path, so lines meet at their edges.
    static QPainterPath world(const std::vector<TLatLon>& points, int zoom, bool closed) {
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TWorldPoint p = latLonToWorld(points[i], zoom);
            i == 0 ? path.moveTo(p.x, p.y) : path.lineTo(p.x, p.y);
        }
        if (closed) {
            path.closeSubpath();
        }
        return path;
    }

    static void line(QPainter& painter, const std::vector<TLatLon>& points, int zoom, const QColor& colour,
                     double widthPx, Qt::PenStyle style = Qt::SolidLine) {
        painter.setPen(QPen(colour, widthPx, style, Qt::RoundCap, Qt::RoundJoin));
        // The areas leave their brush set on the painter, and Qt would fill even an open path with
        // it.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(world(points, zoom, false));
    }

    std::vector<TArea> areas_;
};

// Both views of the test come from here, because the second finds its tiles in the cache only if
// it has the same provider, zoom, centre and size as the first. The provider is added before it is
// selected by name.
std::unique_ptr<TMapView> makeView(const TTileProvider& provider, const QString& cacheFolder) {
    auto view = std::make_unique<TMapView>();
    view->addProvider(provider);
    view->setProvider(provider.name);
    view->setCacheFolder(cacheFolder);
    view->setDiskCacheEnabled(true);
    view->setZoom(demoZoom);
    view->setCenter((station1.latDeg + station2.latDeg) / 2.0, (station1.lonDeg + station2.lonDeg) / 2.0);
    view->setFixedSize(512, 512);
    return view;
}

}  // namespace

class TMapViewScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void drawsStationsAndPathOverCachedTiles();
};

void TMapViewScreenshotTest::drawsStationsAndPathOverCachedTiles() {
    // Declared first so that the folder outlives both views. Its destructor deletes it.
    QTemporaryDir cache;
    // Kept outside the block because the offline view needs the same provider after the server has
    // gone.
    TTileProvider provider;
    std::size_t tileCount = 0;
    {
        // The server's painter refers to the landscape, so the landscape must be created first and
        // destroyed last.
        const TLandscape landscape;
        TTestTileServer server([&](const TTileKey& key) { return landscape.tile(key); });
        provider = server.provider("Landscape", "landscape");
        auto online = makeView(provider, cache.path());
        online->show();
        tileCount = visibleTiles(online->viewport()).size();
        // The server runs in this same thread, so the wait has to keep the event loop turning, as
        // QTRY_COMPARE does. The equality also shows that each visible tile was asked for once.
        QTRY_COMPARE(server.requests().size(), tileCount);
        // The view spans tile columns 617 to 619, which makes three folders under the zoom folder.
        QTRY_COMPARE(static_cast<std::size_t>(
                         QDir(cache.path() + "/landscape/10").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()),
                     std::size_t{3});
        // A column's folder can appear before all its tiles are written, so the remaining files
        // get some more time.
        QTest::qWait(300);
    }

    // The server is gone: everything below comes from the disk cache.
    auto view = makeView(provider, cache.path());
    view->setWindowTitle("TAV map view");
    view->addTrack(systemGroup, {station1, station2, Qt::red, 1.0});
    view->addPoint(systemGroup, {station1, "1"});
    view->addPoint(systemGroup, {station2, "2"});
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Gives the view time to load the cached tiles and repaint before the picture is taken.
    QTest::qWait(100);
    const QImage shot = view->grab().toImage();
    QVERIFY(shot.save("mapview_screenshot.png"));

    // Holds at a device pixel ratio of 1. The checks below rely on it, since they use view
    // coordinates as image pixels.
    QCOMPARE(shot.size(), QSize(512, 512));
    // The path runs between the markers: near its middle some pixel is red.
    const QPointF a = view->latLonToPixel(station1.latDeg, station1.lonDeg);
    const QPointF b = view->latLonToPixel(station2.latDeg, station2.lonDeg);
    const QPoint middle = ((a + b) / 2.0).toPoint();
    bool red = false;
    // Looks at a block of nine pixels, because rounding the middle may land beside the thin line,
    // and accepts shades of red, because its edges may blend with the map.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = shot.pixelColor(middle + QPoint(dx, dy));
            red = red || (c.red() > 200 && c.green() < 120 && c.blue() < 120);
        }
    }
    QVERIFY(red);
    // The points were added without a colour, so the markers' centres must show the default one.
    QCOMPARE(shot.pixelColor(a.toPoint()), TMapPoint().color);
    QCOMPARE(shot.pixelColor(b.toPoint()), TMapPoint().color);
    // No placeholder left: the map area is the landscape's, not the grey of a missing tile.
    const QColor placeholder(229, 227, 223);
    // Spots spread over the picture. Neither the bare ground nor the towns have the placeholder's
    // colour, so a match would mean a tile is missing.
    for (const QPoint p : {QPoint(150, 300), QPoint(400, 100), QPoint(480, 400), QPoint(30, 200)}) {
        QVERIFY(shot.pixelColor(p) != placeholder);
    }
}

QTEST_MAIN(TMapViewScreenshotTest)
#include "mapview_screenshot_test.moc"

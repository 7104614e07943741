// Tile download, disk cache and offline drawing of the map view, against a tile
// server on 127.0.0.1 that the test runs itself.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "base/tav_error.h"
#include "mapview_tile_server.h"
#include "ui/mapview/coordinate_grid.h"
#include "ui/mapview/map_view.h"

namespace {

// The centre of tile x 618, y 320 at zoom 10 (Moscow region).
constexpr double centreLatDeg = 55.67758441108951;
constexpr double centreLonDeg = 37.44140625;
constexpr int centreZoom = 10;
const TTileKey centreTile{10, 618, 320};

const QString testProviderName = QStringLiteral("Test tiles");
const QString testProviderId = QStringLiteral("test_tiles");

std::set<TTileKey> tilesAroundCentre() {
    std::set<TTileKey> keys;
    for (int y = 319; y <= 321; ++y) {
        for (int x = 617; x <= 619; ++x) {
            keys.insert({10, x, y});
        }
    }
    return keys;
}

// A shown 512 x 512 view on the test server's tiles.
std::unique_ptr<TMapView> makeView(const TTestTileServer& server, const QString& cacheFolder) {
    auto view = std::make_unique<TMapView>();
    view->addProvider(server.provider(testProviderName, testProviderId));
    view->setProvider(testProviderName);
    view->setCacheFolder(cacheFolder);
    view->setDiskCacheEnabled(true);
    view->setGridVisible(false);
    view->setScaleBarVisible(false);
    view->setZoom(centreZoom);
    view->setCenter(centreLatDeg, centreLonDeg);
    view->setFixedSize(512, 512);
    view->show();
    return view;
}

QColor colourAt(TMapView& view, int x, int y) { return view.renderImage().pixelColor(x, y); }

// Some pixel of the top right corner is drawn in the dark red of a notice.
bool showsNotice(TMapView& view) {
    const QImage image = view.renderImage();
    for (int y = 0; y < 40; ++y) {
        for (int x = image.width() - 320; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 100 && c.green() < 60 && c.blue() < 60) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class TMapViewTilesTest : public QObject {
    Q_OBJECT

private slots:
    void requestsTheVisibleTilesAndCachesThem();
    void drawsFromTheCacheWithoutTheServer();
    void abortsRequestsForTilesThatLeftTheView();
    void retriesFailedTiles_data();
    void retriesFailedTiles();
    void showsTheLowerZoomTileWhileTheTileIsMissing();
    void saysWhenTheServerGivesNoAnswer();
    void saysWhenNothingIsCachedAndKeepsClearOfTheGridLabels();
    void buildsTheAddressOfEachStandardProvider();
    void rejectsUnsafeProviders();
};

void TMapViewTilesTest::requestsTheVisibleTilesAndCachesThem() {
    TTestTileServer server;
    QVERIFY(server.isListening());
    QTemporaryDir cache;
    auto view = makeView(server, cache.path() + "/Cache/");
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    const std::set<TTileKey> expected = tilesAroundCentre();
    QTRY_COMPARE(std::set<TTileKey>(server.requests().begin(), server.requests().end()), expected);
    QCOMPARE(server.requests().front(), centreTile);  // the centre comes first
    QTRY_COMPARE(colourAt(*view, 256, 256), TTestTileServer::tileColour(centreTile));
    QTest::qWait(200);
    QCOMPARE(server.requests().size(), expected.size());  // each tile once
    for (const QByteArray& agent : server.userAgents()) {
        QVERIFY2(agent.startsWith("TAV/0.1"), agent.constData());
    }
    for (const TTileKey& key : expected) {
        const QString path = QStringLiteral("%1/Cache/%2/%3/%4/%5.tile")
                                 .arg(cache.path(), testProviderId)
                                 .arg(key.zoom)
                                 .arg(key.x)
                                 .arg(key.y);
        QTRY_VERIFY2(QFile::exists(path), qPrintable(path));
        QImage cached(path);
        QCOMPARE(cached.pixelColor(10, 10), TTestTileServer::tileColour(key));
    }
}

void TMapViewTilesTest::drawsFromTheCacheWithoutTheServer() {
    QTemporaryDir cache;
    TTileProvider provider;
    {
        TTestTileServer server;
        provider = server.provider(testProviderName, testProviderId);
        auto view = makeView(server, cache.path());
        QTRY_COMPARE(server.requests().size(), tilesAroundCentre().size());
        QTRY_COMPARE(colourAt(*view, 1, 1), TTestTileServer::tileColour({10, 617, 319}));
    }
    auto offlineView = [&](int zoom) {
        auto view = std::make_unique<TMapView>();
        view->addProvider(provider);
        view->setProvider(testProviderName);
        view->setCacheFolder(cache.path());
        view->setDiskCacheEnabled(true);
        view->setGridVisible(false);
        view->setScaleBarVisible(false);
        view->setZoom(zoom);
        view->setCenter(centreLatDeg, centreLonDeg);
        view->resize(512, 512);
        return view;
    };
    // Drawn at once, from the disk alone (the server's port is closed).
    const QImage image = offlineView(centreZoom)->renderImage();
    QCOMPARE(image.pixelColor(256, 256), TTestTileServer::tileColour(centreTile));
    QCOMPARE(image.pixelColor(1, 1), TTestTileServer::tileColour({10, 617, 319}));
    QCOMPARE(image.pixelColor(510, 510), TTestTileServer::tileColour({10, 619, 321}));
    // One level closer nothing is cached: the cached tiles stand in, enlarged.
    const QImage closer = offlineView(centreZoom + 1)->renderImage();
    QCOMPARE(closer.pixelColor(256, 256), TTestTileServer::tileColour(centreTile));
    QCOMPARE(closer.pixelColor(10, 10), TTestTileServer::tileColour(centreTile));
    // With the disk cache switched off the files are not read.
    auto disabled = offlineView(centreZoom);
    disabled->setDiskCacheEnabled(false);
    QVERIFY(disabled->renderImage().pixelColor(256, 256) != TTestTileServer::tileColour(centreTile));
}

// A request the server does not answer at all is told in a corner while the
// cached tiles stay; any answer, an error too, takes the notice away.
void TMapViewTilesTest::saysWhenTheServerGivesNoAnswer() {
    QTemporaryDir cache;
    TTestTileServer server;
    auto view = makeView(server, cache.path());
    QTRY_COMPARE(colourAt(*view, 256, 256), TTestTileServer::tileColour(centreTile));
    QVERIFY(view->isServerReachable());
    QVERIFY(!showsNotice(*view));

    server.stop();
    view->setZoom(centreZoom + 1);
    QTRY_VERIFY(!view->isServerReachable());
    QVERIFY(showsNotice(*view));
    QCOMPARE(colourAt(*view, 256, 256), TTestTileServer::tileColour(centreTile));

    server.setAnswerRule([](const TTileKey&, int) { return TTestTileServer::TAnswer::serverError; });
    QVERIFY(server.restart());
    // Tiles never asked for go out at once; the failed ones wait for their
    // retry, which may be tens of seconds away by now.
    view->setZoom(centreZoom + 2);
    QTRY_VERIFY_WITH_TIMEOUT(view->isServerReachable(), 20000);
    QVERIFY(!showsNotice(*view));
}

// No server and an empty cache: the notice does not promise a cache, and with
// the hint below it, it stays out of the strip of the grid's meridian labels.
void TMapViewTilesTest::saysWhenNothingIsCachedAndKeepsClearOfTheGridLabels() {
    QTemporaryDir cache;
    TTestTileServer server;
    server.stop();
    auto view = makeView(server, cache.path());
    view->setGridVisible(true);
    view->setHint("Подсказка\nво вторую строку");
    QTRY_VERIFY(!view->isServerReachable());
    view->renderImage();  // the notice follows what the drawing found
    QCOMPARE(view->notice(), QString("Нет связи с сервером карт, в кэше этого места нет\nПодсказка\nво вторую строку"));
    const QImage image = view->renderImage();
    bool noticeBelowLabels = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 100 && c.green() < 60 && c.blue() < 60) {
                QVERIFY2(y >= gridLabelStripPx && x >= gridLabelColumnPx, qPrintable(QString("%1,%2").arg(x).arg(y)));
                noticeBelowLabels = true;
            }
        }
    QVERIFY(noticeBelowLabels);
    view->setHint({});
    view->renderImage();
    QCOMPARE(view->notice(), QString("Нет связи с сервером карт, в кэше этого места нет"));
}

void TMapViewTilesTest::abortsRequestsForTilesThatLeftTheView() {
    TTestTileServer server;
    server.setAnswerRule([](const TTileKey&, int) { return TTestTileServer::TAnswer::hold; });
    QTemporaryDir cache;
    auto view = makeView(server, cache.path());
    QTRY_COMPARE(static_cast<int>(server.held().size()), 4);  // a few at a time
    const std::vector<TTileKey> leftBehind = server.held();

    view->setCenter(-33.86, 151.21);  // far away: none of the held tiles is needed any more
    QTRY_COMPARE(server.abandoned().size(), leftBehind.size());
    QCOMPARE(std::set<TTileKey>(server.abandoned().begin(), server.abandoned().end()),
             std::set<TTileKey>(leftBehind.begin(), leftBehind.end()));
    // The new view's tiles are asked for instead.
    QTRY_COMPARE(static_cast<int>(server.held().size()), 4);
    for (const TTileKey& key : server.held()) {
        QVERIFY(tilesAroundCentre().count(key) == 0);
    }
}

void TMapViewTilesTest::retriesFailedTiles_data() {
    QTest::addColumn<int>("failure");
    QTest::newRow("server error") << static_cast<int>(TTestTileServer::TAnswer::serverError);
    QTest::newRow("body that is no picture") << static_cast<int>(TTestTileServer::TAnswer::notAPicture);
}

void TMapViewTilesTest::retriesFailedTiles() {
    QFETCH(int, failure);
    TTestTileServer server;
    server.setAnswerRule([failure](const TTileKey&, int attempt) {
        return attempt == 1 ? static_cast<TTestTileServer::TAnswer>(failure) : TTestTileServer::TAnswer::tile;
    });
    QTemporaryDir cache;
    auto view = makeView(server, cache.path());
    QTRY_COMPARE(server.attempts(centreTile), 1);
    QTest::qWait(300);
    // The failure shows the placeholder, not a broken tile, and is not cached.
    QVERIFY(colourAt(*view, 256, 256) != TTestTileServer::tileColour(centreTile));
    QVERIFY(!QFile::exists(cache.path() + "/test_tiles/10/618/320.tile"));
    // A later repaint asks again, and this time the tile arrives.
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(*view, 256, 256), TTestTileServer::tileColour(centreTile), 10000);
    QCOMPARE(server.attempts(centreTile), 2);
    QVERIFY(QFile::exists(cache.path() + "/test_tiles/10/618/320.tile"));
}

void TMapViewTilesTest::showsTheLowerZoomTileWhileTheTileIsMissing() {
    TTestTileServer server;
    server.setAnswerRule([](const TTileKey& key, int) {
        return key.zoom == centreZoom ? TTestTileServer::TAnswer::tile : TTestTileServer::TAnswer::hold;
    });
    QTemporaryDir cache;
    auto view = makeView(server, cache.path());
    QTRY_COMPARE(colourAt(*view, 256, 256), TTestTileServer::tileColour(centreTile));

    view->setZoom(centreZoom + 1);
    QCOMPARE(colourAt(*view, 256, 256), TTestTileServer::tileColour(centreTile));
    QCOMPARE(colourAt(*view, 100, 100), TTestTileServer::tileColour(centreTile));
    QTRY_COMPARE(static_cast<int>(server.held().size()), 4);
    server.answerHeld();
    QTRY_COMPARE(colourAt(*view, 256, 256), TTestTileServer::tileColour({11, 1237, 641}));
}

void TMapViewTilesTest::buildsTheAddressOfEachStandardProvider() {
    const TTileKey key{3, 3, 5};  // quadkey "213"
    for (const TTileProvider& provider : standardTileProviders()) {
        const QUrl url = tileUrl(provider, key);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        const QString text = url.toString();
        if (provider.name == "Virtual Earth Bing") {
            QVERIFY2(text.contains("/r213"), qPrintable(text));
        } else if (provider.name == "OpenStreetMap Standard") {
            QCOMPARE(text, QStringLiteral("https://tile.openstreetmap.org/3/3/5.png"));
        } else {
            QVERIFY2(text.contains("x=3&y=5&z=3"), qPrintable(text));
        }
    }
    TMapView view;
    QCOMPARE(view.providerNames(), QStringList({"OpenStreetMap Standard", "Google Maps", "Google Satellite",
                                                "Virtual Earth Bing"}));
}

void TMapViewTilesTest::rejectsUnsafeProviders() {
    TMapView view;
    const QString address = QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png");
    QVERIFY_THROWS_EXCEPTION(TavError, view.addProvider({"Escape", "../up", address, 1}));
    QVERIFY_THROWS_EXCEPTION(TavError, view.addProvider({"Empty id", "", address, 1}));
    QVERIFY_THROWS_EXCEPTION(TavError, view.addProvider({"Not a tile", "flat", "http://127.0.0.1:1/map.png", 1}));
    QVERIFY_THROWS_EXCEPTION(TavError, view.addProvider({"Files", "files", "file:///etc/{z}/{x}/{y}", 1}));
    QVERIFY_THROWS_EXCEPTION(TavError, view.addProvider({"Other OSM", "osm", address, 1}));  // id taken
    QCOMPARE(view.providerNames().size(), 4);
    view.addProvider({"Local", "local", address, 1});
    QVERIFY(view.setProvider("Local"));
    QCOMPARE(view.providerName(), QStringLiteral("Local"));
    QVERIFY(!view.setProvider(""));
    QCOMPARE(view.providerName(), QString());
}

QTEST_MAIN(TMapViewTilesTest)
#include "mapview_tiles_test.moc"

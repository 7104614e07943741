// A network of fifty links on the real tile (a star of twenty subscriber
// links around a tower and a chain of thirty hops), computed and left in the
// working folder as network_50_links.png for a look, over plain tiles from a
// local server; the window keeps the size it opens at on the screen and its
// map the view it opens with. And the time of drawing a thousand links on the
// map, the layer a pan or a zoom redraws (QBENCHMARK).

#include "main_window_fixture.h"

#include "mapview_tile_server.h"
#include "ui/mapview/map_view.h"
#include "ui/network/network_layer.h"
#include "ui/network/network_window.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>

namespace {

const char* const kHeader =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,sensitivityDbm2,"
    "season,polarisation,availabilityPercent,mapZoom\n";

struct TSite {
    std::string name;
    double lat, lon;
};

// A point `km` from (lat, lon) towards `bearingDeg`, on a sphere.
TSite siteAt(const std::string& name, double lat, double lon, double km, double bearingDeg)
{
    const double rad = std::numbers::pi / 180;
    const double dLat = km / 111.2 * std::cos(bearingDeg * rad);
    const double dLon = km / (111.2 * std::cos(lat * rad)) * std::sin(bearingDeg * rad);
    return {name, lat + dLat, lon + dLon};
}

std::string row(const TSite& a, const TSite& b, int heightM)
{
    const auto station = [heightM](const TSite& s) {
        return s.name + "," + std::to_string(s.lat) + "," + std::to_string(s.lon) + ",8,30," +
               std::to_string(heightM) + ",35,-80";
    };
    return station(a) + "," + station(b) + ",0,H,99.99,10\n";
}

// Twenty links from the tower to subscribers 10 to 28 km away, and thirty
// hops of a chain winding through the tile, 10 to 20 km each; the lower
// antennas of the far subscribers give some thin and failing margins.
std::string fiftyLinks()
{
    std::string text = kHeader;
    const TSite tower{"Башня", 57.62, 11.72};
    for (int k = 0; k < 20; ++k) {
        const double km = 10 + (k % 7) * 3;
        text += row(tower, siteAt("А" + std::to_string(k + 1), tower.lat, tower.lon, km, 10 + k * 17), 10 + (k % 4) * 10);
    }
    TSite previous{"Ц0", 57.20, 11.85};
    for (int k = 0; k < 30; ++k) {
        const double bearing = std::fmod(20 + k * 47.0, 360.0);
        TSite next = siteAt("Ц" + std::to_string(k + 1), previous.lat, previous.lon, 10 + (k % 5) * 2.5, bearing);
        next.lat = std::clamp(next.lat, 57.1, 57.4);
        next.lon = std::clamp(next.lon, 11.5, 11.95);
        text += row(previous, next, 20 + (k % 3) * 15);
        previous = next;
    }
    return text;
}

// A thousand links of 10-30 km over a square degree, computed or not.
std::vector<TNetworkLink> thousandLinks()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(57.1, 57.9), lon(11.1, 11.9), km(10, 30), bearing(0, 360);
    std::vector<TNetworkLink> links(1000);
    for (std::size_t k = 0; k < links.size(); ++k) {
        TInputData in;
        const TSite a{"S" + std::to_string(k), lat(random), lon(random)};
        const TSite b = siteAt("T" + std::to_string(k), a.lat, a.lon, km(random), bearing(random));
        in.stationName = {"", a.name, b.name};
        in.latitude = {0, a.lat, b.lat};
        in.longitude = {0, a.lon, b.lon};
        links[k].input = in;
        if (k % 10 != 0) {
            TLinkResults results;
            results.marginDb = {0, double(k % 30) - 5, double(k % 25) - 3};
            links[k].results = results;
            links[k].status = "ok";
        }
    }
    return links;
}

}  // namespace

class TNetworkScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void fiftyLinkNetworkPicture()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        const QString picture = QDir::currentPath() + "/network_50_links.png";
        std::unique_ptr<TWorkFolder> work;
        std::unique_ptr<TScriptedDialogService> dialogs;
        std::unique_ptr<TForm1> form;
        QVERIFY(openOnRealTile(work, dialogs, form));
        std::ofstream("network50.csv", std::ios::binary) << fiftyLinks();
        TTestTileServer server([](const TTileKey&) {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(QColor(236, 232, 222));
            return tile;
        });
        QVERIFY(server.isListening());

        dialogs->queueAnswer(QStringLiteral("network50.csv"));
        menuItem(*form, "MenuItemOpenNetwork").trigger();
        TNetworkWindow* window = form->networkWindow();
        QVERIFY(window != nullptr);
        window->map().addProvider(server.provider("Local", "local"));
        window->map().setProvider("Local");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        button(*window, "NetworkCalcButton").click();
        QVERIFY(QTest::qWaitFor([&] { return !window->computing(); }, 120000));
        QCOMPARE(window->document().links().size(), std::size_t(50));
        for (const TNetworkLink& link : window->document().links())
            QVERIFY2(link.computed(), link.status.c_str());
        window->selectLink(4);
        QTest::qWait(1500);  // the tiles of the local server
        QVERIFY(window->grab().save(picture));
    }

    void drawingAThousandLinks()
    {
        const std::vector<TNetworkLink> links = thousandLinks();
        TMapView map;
        map.setProvider(QString());
        map.resize(1024, 768);
        map.setCenter(57.5, 11.5);
        map.setZoom(9);
        drawNetwork(map, links);
        QCOMPARE(map.overlayCount(kNetworkOverlayGroup), 1000 + 2000 + 1);
        QImage picture;
        QBENCHMARK {
            picture = map.renderImage();
        }
        QVERIFY(!picture.isNull());
    }
};

QTEST_MAIN(TNetworkScreenshotTest)
#include "network_screenshot_test.moc"

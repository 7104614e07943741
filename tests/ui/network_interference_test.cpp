// The network window's interference on the real tile: a network of 50 links
// computed from "Сеть → Помехи…" gives the result table of "tav-calc
// interference" on the same table byte for byte; the table panel shows the
// worse receiver's I/N, TD and margin after interference; selecting a link
// draws a line from each interferer listed at its receivers; the GIS export
// and the report carry the interference; a changed link forgets it. The
// command's own --export writes the same columns and, with --pairs, a
// GeoJSON line per pair. The window with the interferers of the most
// disturbed link is left in the working folder as network_interference.png
// for a look, over plain tiles from a local server.

#include "main_window_fixture.h"

#include "mapview_tile_server.h"
#include "app/calc/calc_dispatch.h"
#include "ui/mapview/map_view.h"
#include "ui/network/interference_layer.h"
#include "ui/network/network_table_model.h"
#include "ui/network/network_window.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

const char* const kHeader =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "antennaPattern1,stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,"
    "sensitivityDbm2,antennaPattern2,season,polarisation,availabilityPercent,spectrumWidthMHz,mapZoom\n";

constexpr int kLinks = 50;

// 50 links of 4 to 14 km wholly inside the tile N57E011, on four 28 MHz channel
// pairs of the 18 GHz band in both polarisations, with F.699 antennas pointed
// along their links: channels repeat, so receivers see co- and adjacent-
// channel interferers.
std::string networkTable()
{
    std::ostringstream table;
    table << kHeader;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (int k = 0; k < kLinks; ++k) {
        const double lat1 = 57.15 + 0.6 * next(), lon1 = 11.25 + 0.5 * next();
        const double lengthKm = 4 + 10 * next(), bearing = 2 * M_PI * next();
        const double lat2 = lat1 + lengthKm * std::cos(bearing) / 111.2;
        const double lon2 = lon1 + lengthKm * std::sin(bearing) / (111.2 * std::cos(lat1 * M_PI / 180));
        const int channel = k % 4;
        const double low = 17.8 + 0.028 * channel, high = 18.81 + 0.028 * channel;
        const int gain = 34 + k % 5, height = 20 + k % 4 * 10;
        table.precision(8);
        table << "A" << k << ',' << lat1 << ',' << lon1 << ',' << low << ",20," << height << ',' << gain << ",-75,F.699,"
              << "B" << k << ',' << lat2 << ',' << lon2 << ',' << high << ",20," << height << ',' << gain
              << ",-75,F.699,0," << (k % 8 < 4 ? 'H' : 'V') << ",99.99,28,11\n";
    }
    return table.str();
}

std::string readText(const QString& file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const QString& file, const std::string& text)
{
    std::ofstream(file.toStdString(), std::ios::binary) << text;
}

int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// "tav-calc interference" on `table`, run in this process; its exit status.
int interferenceCommand(const std::vector<std::string>& extra, const std::string& geoDataPath)
{
    std::vector<std::string> args{"interference", "net.csv", "--geodata", geoDataPath};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream stdOut, stdErr;
    const int status = runCalc(args, stdOut, stdErr);
    if (status != 0)
        qWarning("tav-calc interference: %s", stdErr.str().c_str());
    return status;
}

}  // namespace

class TNetworkInterferenceTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TWorkFolder> work_;
    std::unique_ptr<TScriptedDialogService> dialogs_;
    std::unique_ptr<TForm1> form_;
    QString picture_;

    TNetworkWindow& openNetwork()
    {
        dialogs_->queueAnswer(QStringLiteral("net.csv"));
        menuItem(*form_, "MenuItemOpenNetwork").trigger();
        TNetworkWindow* window = form_->networkWindow();
        if (window == nullptr)
            qFatal("the network did not open: %s", qPrintable(dialogs_->texts(TDialogKind::error).join("; ")));
        return *window;
    }

    // "Сеть → Помехи…" with the radius set, then "Рассчитать" in the dialog.
    static bool computeInterference(TNetworkWindow& window, double radiusKm)
    {
        menuItem(window, "NetworkInterference").trigger();
        auto& dialog = widget<QDialog>(window, "InterferenceDialog");
        if (!dialog.isVisible())
            return false;
        widget<QDoubleSpinBox>(dialog, "InterferenceRadiusKm").setValue(radiusKm);
        button(dialog, "InterferenceStart").click();
        return window.computing() && QTest::qWaitFor([&] { return !window.computing(); }, 600000);
    }

private slots:
    void initTestCase() { picture_ = QDir::currentPath() + "/network_interference.png"; }

    void init()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work_, dialogs_, form_));
        writeText("net.csv", networkTable());
    }

    void cleanup()
    {
        form_.reset();
        dialogs_.reset();
        work_.reset();
    }

    void theWindowsInterferenceIsTheCommands()
    {
        TNetworkWindow& window = openNetwork();
        QCOMPARE(window.document().links().size(), std::size_t(kLinks));
        TTestTileServer server([](const TTileKey&) {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(QColor(236, 232, 222));
            return tile;
        });
        window.map().addProvider(server.provider("Local", "local"));
        window.map().setProvider("Local");
        window.resize(1200, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(200);  // the map's size once laid out
        window.fitMapToSites();
        button(window, "NetworkCalcButton").click();
        QVERIFY(QTest::qWaitFor([&] { return !window.computing(); }, 600000));
        for (const TNetworkLink& link : window.document().links())
            QVERIFY2(link.computed(), link.status.c_str());
        QVERIFY(computeInterference(window, 150));
        QVERIFY2(dialogs_->texts(TDialogKind::error).isEmpty(), qPrintable(dialogs_->texts(TDialogKind::error).join("; ")));

        dialogs_->queueAnswer(QStringLiteral("window_interference.csv"));
        menuItem(window, "NetworkExportInterferenceCsv").trigger();
        QCOMPARE(interferenceCommand({"--out", "command.csv", "--radius-km", "150", "--pairs", "pairs.csv", "--export",
                                      "command.geojson", "--export", "command.kml"},
                                     work_->geoDataPath()),
                 0);
        const std::string command = readText("command.csv");
        QCOMPARE(lineCount(command), 1 + 2 * kLinks);
        QCOMPARE(readText("window_interference.csv"), command);

        // The table panel: the worse receiver of each link.
        auto& table = widget<QTableView>(window, "NetworkTable");
        table.sortByColumn(int(TNetworkColumn::row), Qt::AscendingOrder);
        int interfered = 0;
        for (int r = 0; r < kLinks; ++r) {
            const TLinkInterference& li = *window.document().links()[std::size_t(r)].interference;
            QVERIFY2(li.ok(), li.error().c_str());
            const double after = table.model()->data(table.model()->index(r, int(TNetworkColumn::marginAfterInterference)), kSortRole).toDouble();
            QCOMPARE(after, std::min(*li.receivers[0].marginAfterInterferenceDb(), *li.receivers[1].marginAfterInterferenceDb()));
            if (li.worseIOverNDb()) {
                ++interfered;
                QCOMPARE(table.model()->data(table.model()->index(r, int(TNetworkColumn::iOverN)), kSortRole).toDouble(),
                         *li.worseIOverNDb());
            }
        }
        QVERIFY2(interfered > kLinks / 2, qPrintable(QString::number(interfered)));

        // The selected link: a line per interferer listed at its receivers (over
        // its casing), and the legend.
        std::size_t most = 0, listed = 0;
        for (std::size_t k = 0; k < std::size_t(kLinks); ++k) {
            const auto& receivers = window.document().links()[k].interference->receivers;
            const std::size_t count = receivers[0].listed.size() + receivers[1].listed.size();
            if (count > listed) {
                most = k;
                listed = count;
            }
        }
        QVERIFY(listed > 0);
        window.selectLink(most);
        QCOMPARE(window.map().overlayCount(kInterferenceOverlayGroup), 2 * int(listed) + 1);
        checkBox(window, "NetworkColourByInterference").setChecked(true);
        QCOMPARE(window.map().overlayCount(kInterferenceOverlayGroup), 2 * int(listed) + 1);
        const TInputData& victim = *window.document().links()[most].input;
        window.map().setCenter((victim.latitude[1] + victim.latitude[2]) / 2, (victim.longitude[1] + victim.longitude[2]) / 2);
        window.map().setZoom(10);
        QTest::qWait(1500);  // the tiles of the local server
        QVERIFY(window.grab().save(picture_));
        // The pairs list holds the same pairs.
        QCOMPARE(lineCount(readText("pairs.csv")) - 1, [&] {
            int pairs = 0;
            for (const TNetworkLink& link : window.document().links())
                pairs += int(link.interference->receivers[0].listed.size() + link.interference->receivers[1].listed.size());
            return pairs;
        }());

        // The command's GIS files: the receivers' cells on every line, and a GeoJSON line per pair.
        const std::string geoJson = readText("command.geojson");
        QCOMPARE(occurrences(geoJson, "\"marginAfterInterferenceDb21\""), kLinks);
        QCOMPARE(occurrences(geoJson, "\"interfererRow\""), lineCount(readText("pairs.csv")) - 1);
        QVERIFY(readText("command.kml").find("thresholdDegradationDb12") != std::string::npos);

        // The window's GIS file and report.
        dialogs_->queueAnswer(QStringLiteral("window.geojson"));
        menuItem(window, "NetworkExportGeoJson").trigger();
        const std::string windowGeoJson = readText("window.geojson");
        QCOMPARE(occurrences(windowGeoJson, "\"iOverNDb12\""), occurrences(geoJson, "\"iOverNDb12\""));
        QCOMPARE(occurrences(windowGeoJson, "\"marginAfterInterferenceDb12\""), kLinks);
        dialogs_->queueAnswer(QStringLiteral("report.html"));
        menuItem(window, "NetworkReport").trigger();
        const std::string report = readText("report.html");
        QVERIFY(report.find("<h2>Помехи</h2>") != std::string::npos);
        // "A0" and "B0": once in the table panel, once as a receiver.
        QCOMPARE(occurrences(report, "<td>A0</td>") + occurrences(report, "<td>B0</td>"), 2 + 2);

        // A changed link makes every receiver stale.
        const TInputData first = *window.document().links()[0].input;
        window.addLink(first, std::nullopt, {});
        for (const TNetworkLink& link : window.document().links())
            QVERIFY(!link.interference);
        QCOMPARE(window.map().overlayCount(kInterferenceOverlayGroup), 0);
        dialogs_->queueAnswer(QStringLiteral("stale.csv"));
        menuItem(window, "NetworkExportInterferenceCsv").trigger();
        QVERIFY(dialogs_->texts(TDialogKind::error).join(" ").contains("не рассчитаны"));
        QVERIFY(!QFile::exists("stale.csv"));
    }

    void stopKeepsTheLinksFinished()
    {
        TNetworkWindow& window = openNetwork();
        menuItem(window, "NetworkInterference").trigger();
        button(widget<QDialog>(window, "InterferenceDialog"), "InterferenceStart").click();
        QVERIFY(window.computing());
        QVERIFY(!window.menuBar()->isEnabled());
        button(window, "NetworkStopButton").click();
        QVERIFY(QTest::qWaitFor([&] { return !window.computing(); }, 600000));
        QVERIFY(dialogs_->texts(TDialogKind::warning).join(" ").contains("остановлен"));
        for (const TNetworkLink& link : window.document().links())
            if (link.interference)
                QVERIFY(link.interference->ok());
    }
};

QTEST_MAIN(TNetworkInterferenceTest)
#include "network_interference_test.moc"

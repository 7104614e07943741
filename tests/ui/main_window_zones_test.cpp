// The zone grid and view chosen in the command panel: remembered in zones.cfg
// between runs (a damaged file named and the defaults kept), the raster clear
// exactly where the margin is not above 0, a calculation on the 129 x 129 grid
// drawn as rasters with its legend and read out at the node nearest to the
// pointer, new zones replacing the earlier ones on the map, the report's map
// with the zones, the stations over the zone circles of the height-map
// picture, and a stop on the 513 x 513 grid that leaves the previous zones
// and says so.

#include "main_window_fixture.h"

#include "core/number_format.h"
#include "io/report_page.h"
#include "ui/pictures/height_map_image.h"
#include "ui/mapview/map_view.h"
#include "ui/pictures/zone_raster.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The items of ZoneGridBox.
constexpr int kMarks65 = 0;
constexpr int kRaster65 = 1;
constexpr int kGrid129 = 2;
constexpr int kGrid513 = 4;

void chooseZoneView(const TForm1& form, int item)
{
    auto& box = widget<QComboBox>(form, "ZoneGridBox");
    box.setCurrentIndex(item);
    emit box.activated(item);
}

QString marginText(int station, double marginDb)
{
    return QString::fromStdString("Запас от ст. " + std::to_string(station) + ": " + formatTenths(marginDb) + " дБ");
}

}  // namespace

class TMainWindowZonesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

    void start(const TInputData& input, bool sharedGeoData)
    {
        work = std::make_unique<TWorkFolder>(sharedGeoData);
        work->configure(input);
        dialogs = std::make_unique<TScriptedDialogService>();
        restart();
    }

    void restart()
    {
        form = std::make_unique<TForm1>(*dialogs);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void load()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
    }

    void calculate(bool zone1 = true, bool zone2 = true)
    {
        if (button(*form, "Button1").isEnabled())
            load();
        checkBox(*form, "CheckBox2").setChecked(zone1);
        checkBox(*form, "CheckBox3").setChecked(zone2);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
    }

private slots:
    void cleanup()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void choiceIsRememberedBetweenRuns()
    {
        start(TInputData{}, false);
        QCOMPARE(widget<QComboBox>(*form, "ZoneGridBox").currentIndex(), kMarks65);
        QVERIFY(!QFile::exists("zones.cfg"));
        chooseZoneView(*form, kGrid513);
        form->close();
        restart();
        QCOMPARE(widget<QComboBox>(*form, "ZoneGridBox").currentIndex(), kGrid513);
        QCOMPARE(dialogs->shown().size(), qsizetype(0));
        QFile file("zones.cfg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("513\n0\n"));
    }

    void damagedSettingsFileIsNamedAndTheDefaultKept()
    {
        start(TInputData{}, false);
        form.reset();
        QFile file("zones.cfg");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("300\n0\n");
        file.close();
        restart();
        QCOMPARE(widget<QComboBox>(*form, "ZoneGridBox").currentIndex(), kMarks65);
        const QStringList errors = dialogs->texts(TDialogKind::error);
        QCOMPARE(errors.size(), qsizetype(1));
        QVERIFY2(errors[0].contains("zones.cfg") && errors[0].contains("строка 1") && errors[0].contains("300"),
                 qPrintable(errors[0]));
    }

    void rasterIsClearExactlyWhereTheMarginIsNotAboveZero()
    {
        TZoneMargins margins(kZoneGridSide);
        const double values[] = {0.0, -0.0, -1e-12, 1e-12, -35.0, 4.9, 10.0, 80.0,
                                 std::numeric_limits<double>::quiet_NaN()};
        int k = 0;
        for (const double value : values)
            margins.at(k / 3, 64 - k % 3) = value, ++k;
        for (const TZoneStation station : {TZoneStation::station1, TZoneStation::station2}) {
            const QImage raster = zoneRaster(margins, station);
            QCOMPARE(raster.size(), QSize(kZoneGridSide, kZoneGridSide));
            for (int row = 0; row < kZoneGridSide; ++row)
                for (int column = 0; column < kZoneGridSide; ++column)
                    QCOMPARE(raster.pixelColor(column, row).alpha() == 0, !(margins.at(row, column) > 0));
        }
    }

    // On the map the node is the one nearest to the pointer's position; on the
    // picture, whose rows are evenly spaced in latitude, the one nearest to its
    // pixel. Both zones are rasters with one legend.
    void calculationAt129FillsTheReadoutsFromTheNearestNode()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        start(realTileLink(), true);
        chooseZoneView(*form, kGrid129);
        calculate();
        const TZoneGrid& grid = form->session().zoneGrid();
        QCOMPARE(grid.side, 129);
        auto& map = widget<TMapView>(*form, "MapView1");
        QCOMPARE(map.overlayCount(kSystemOverlayGroup), 2 + 2);  // markers, path line twice
        QCOMPARE(map.overlayCount(kZoneOverlayGroup), 2 + 1);    // rasters, legend

        for (const QPoint pointer : {QPoint(100, 60), QPoint(411, 333), QPoint(0, 511)}) {
            QTest::mouseMove(&map, pointer);
            const TLatLon at = map.pixelToLatLon(pointer.x(), pointer.y());
            const int row = int(std::lround((grid.northLat - at.latDeg) / grid.latStep));
            const int column = int(std::lround((at.lonDeg - grid.westLon) / grid.lonStep));
            QVERIFY(std::fabs(grid.gridLat[std::size_t(row)] - at.latDeg) <= grid.latStep / 2);
            QVERIFY(std::fabs(grid.gridLon[std::size_t(column)] - at.lonDeg) <= grid.lonStep / 2);
            QCOMPARE(label(*form, "Label1").text(), marginText(1, grid.margin1.at(row, column)));
            QCOMPARE(label(*form, "Label2").text(), marginText(2, grid.margin2.at(row, column)));
        }
        form->Image1MouseMove(301, 203);  // node (203 / 4, 301 / 4) rounded: (51, 75)
        QCOMPARE(label(*form, "Label1").text(), marginText(1, grid.margin1.at(51, 75)));
        QCOMPARE(label(*form, "Label2").text(), marginText(2, grid.margin2.at(51, 75)));

        int inZone = 0;
        const QImage raster = zoneRaster(grid.margin1, TZoneStation::station1);
        for (int row = 0; row < grid.side; ++row)
            for (int column = 0; column < grid.side; ++column) {
                QCOMPARE(raster.pixelColor(column, row).alpha() == 0, !(grid.margin1.at(row, column) > 0));
                inZone += grid.margin1.at(row, column) > 0;
            }
        QVERIFY(inZone > 0 && inZone < grid.side * grid.side);  // the zone ends inside the area
    }

    // Each calculation of zones replaces the zones on the map, whether marks or
    // rasters; a zone not computed again leaves with its read-out.
    void newZonesReplaceTheEarlierOnes()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        start(realTileLink(), true);
        auto& map = widget<TMapView>(*form, "MapView1");
        calculate();
        const int bothZones = map.overlayCount(kZoneOverlayGroup);
        QVERIFY(bothZones > 0);
        calculate();
        QCOMPARE(map.overlayCount(kZoneOverlayGroup), bothZones);
        calculate(true, false);
        const int zone1 = map.overlayCount(kZoneOverlayGroup);
        QVERIFY(zone1 > 0 && zone1 < bothZones);
        QVERIFY(label(*form, "Label1").isVisible());
        QVERIFY(!label(*form, "Label2").isVisible());
        chooseZoneView(*form, kRaster65);
        calculate(false, true);
        QCOMPARE(map.overlayCount(kZoneOverlayGroup), 1 + 1);  // raster, legend
        QVERIFY(!label(*form, "Label1").isVisible());
        QVERIFY(label(*form, "Label2").isVisible());
        QVERIFY(!label(*form, "StopLine").isVisible());
    }

    // The report's first image is the map as the window shows it, zones and
    // legend included: JPEG keeps nearly every pixel within a few levels.
    void reportShowsTheZonesOfTheWindow()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        start(realTileLink(), true);
        chooseZoneView(*form, kRaster65);
        calculate();
        const QString base = work->path() + "/TAV_zones";
        dialogs->queueAnswer(base);
        menuItem(*form, "MenuItem14").trigger();
        const QImage onPage(QString::fromStdString(reportImagePath(base.toStdString(), 0).string()));
        const QImage shown = widget<TMapView>(*form, "MapView1").renderImage();
        QCOMPARE(onPage.size(), shown.size());
        int far = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = onPage.pixelColor(x, y), b = shown.pixelColor(x, y);
                far += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                 std::abs(a.blue() - b.blue())}) > 48;
            }
        QVERIFY2(far < shown.width() * shown.height() / 100, qPrintable(QString::number(far)));
    }

    // Circles on the height-map picture lie under the station circles.
    void stationsStayOnTopOfTheZoneCircles()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        start(realTileLink(), true);
        load();
        checkBox(*form, "CheckBox1").setChecked(true);
        calculate();
        auto& image = widget<THeightMapImage>(*form, "Image1");
        const TInputData& input = form->session().inputData();
        for (int station : {1, 2}) {
            const QPoint at = heightMapPixel(form->session().heightMap(), input.latitude[std::size_t(station)],
                                             input.longitude[std::size_t(station)]);
            for (const QPoint ring : {QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3)})
                QCOMPARE(image.picture().pixelColor(at + ring), QColor(255, 0, 0));
        }
    }

    // The stop is pressed once the finer zones are under way; the 129 x 129
    // zones stay on the map and in the read-outs.
    void stopDuring513LeavesThePreviousZones()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        start(realTileLink(), true);
        chooseZoneView(*form, kGrid129);
        calculate();
        const TZoneGrid before = form->session().zoneGrid();
        auto& map = widget<TMapView>(*form, "MapView1");
        const int overlays = map.overlayCount(kSystemOverlayGroup);
        const int zoneOverlays = map.overlayCount(kZoneOverlayGroup);

        chooseZoneView(*form, kGrid513);
        auto& progress = widget<QProgressBar>(*form, "ProgressBar1");
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return progress.format().startsWith("Зоны") && progress.value() > 0; }, 120000));
        QCOMPARE(progress.maximum(), 2 * 513 * 513);
        QElapsedTimer answer;
        answer.start();
        QTest::mouseClick(&button(*form, "StopButton"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        qInfo("stop answered in %lld ms", answer.elapsed());

        const TZoneGrid& after = form->session().zoneGrid();
        QCOMPARE(after.side, 129);
        QVERIFY(after.margin1 == before.margin1);
        QVERIFY(after.margin2 == before.margin2);
        QCOMPARE(after.gridLat, before.gridLat);
        QCOMPARE(map.overlayCount(kSystemOverlayGroup), overlays + 1);  // the path line drawn again
        QCOMPARE(map.overlayCount(kZoneOverlayGroup), zoneOverlays);
        QCOMPARE(label(*form, "StopLine").text(),
                 QString("Расчет остановлен: результаты трассы и график запаса получены; зоны не пересчитаны, "
                         "остались прежние."));
        QVERIFY(label(*form, "StopLine").isVisible());
        QVERIFY(label(*form, "Label1").isVisible());
        QTest::mouseMove(&map, QPoint(200, 300));
        QVERIFY(label(*form, "Label1").text().startsWith("Запас от ст. 1: "));
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
    }
};

QTEST_MAIN(TMainWindowZonesTest)
#include "main_window_zones_test.moc"

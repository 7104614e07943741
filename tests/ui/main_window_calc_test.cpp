// The main window on the real tile of the shared GeoData folder: "Загрузить
// базы", then "Рассчитать" with both zones; the results panel, the charts and
// the zone marks against the engine's own calculation, the read-outs, the
// report, "Очистить всё", the height-map picture, and a stop while the zones
// are computed (the window keeps drawing and the stop button answers).

#include "main_window_fixture.h"

#include "core/number_format.h"
#include "io/report_page.h"
#include "ui/link/chart_views.h"
#include "ui/pictures/height_map_image.h"
#include "ui/mapview/map_view.h"

#include <QChartView>
#include <QImageReader>
#include <QLineSeries>
#include <QProgressBar>

#include <algorithm>

namespace {

// The braces fill TMapEdges by position: north, south, east, west. East comes before west here,
// and swapping two of these doubles would still compile.
TMapEdges loadedArea(const THeightMap& map) { return {map.north, map.south, map.east, map.west}; }

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so a counter on the stack may
    // go out of scope before the widget it watches.
    explicit TPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    // The base class answers false, which lets the event go on to the widget; returning true would
    // swallow the paint, and the widget would never be drawn.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Every series as the chart shows it, with its stretches (the water's).
void compareSeries(const QChartView& chart, const std::vector<TChartSeries>& expected)
{
    // Series are matched by name, not by position. The name is checked before `drawn` is
    // dereferenced, and the point counts before the points are indexed, because a failed check
    // returns at once.
    const std::vector<TChartSeries> shown = shownSeries(chart);
    for (const TChartSeries& series : expected) {
        const auto drawn = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s.name == series.name; });
        QVERIFY2(drawn != shown.end(), series.name.c_str());
        QCOMPARE(drawn->points.size(), series.points.size());
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            QCOMPARE(drawn->points[i].x, series.points[i].x);
            QCOMPARE(drawn->points[i].y, series.points[i].y);
        }
        QCOMPARE(drawn->breaks, series.breaks);
    }
}

QSize imageSize(const std::filesystem::path& file)
{
    // QImageReader takes the size without decoding the whole picture. A missing or unreadable file
    // gives an invalid size, so the caller's comparison with a real size fails.
    return QImageReader(QString::fromStdString(file.string())).size();
}

}  // namespace

// Drives one window through load, calculation, read-outs, report, height-map picture, clearing,
// stop and close. The tests share that window and Qt Test runs them in the order of declaration,
// so each starts from the state the one before it left: the picture test moves station 2, for
// instance, and the clearing test expects the moved value to stay. A new test must leave behind
// what the next one needs.
class TUnit1CalcTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;
    // Not owned: it points into the form, so it is valid only from initTestCase until the form is
    // reset.
    TMapView* map = nullptr;

    // Needs Button1 enabled. A calculation leaves it disabled and "clear all" enables it again, so
    // clear before loading a second time.
    void load()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QVERIFY(button(*form, "Button2").isEnabled());
    }

    // Runs one calculation to its end. The checks between the click and the wait rely on the click
    // only starting the command: it must still be running when the click returns, with clearing
    // and MenuItem9 locked meanwhile. The error list covers the whole run, so an error box from an
    // earlier step fails here too.
    void calculate(bool heightMap, bool zone1, bool zone2)
    {
        checkBox(*form, "CheckBox1").setChecked(heightMap);
        checkBox(*form, "CheckBox2").setChecked(zone1);
        checkBox(*form, "CheckBox3").setChecked(zone2);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(form->commandRunning());
        QVERIFY(!button(*form, "Button4").isEnabled());
        QVERIFY(!menuItem(*form, "MenuItem9").isEnabled());
        QVERIFY(waitForCommand(*form));
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
    }

private slots:
    void initTestCase()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work, dialogs, form));
        map = &widget<TMapView>(*form, "MapView1");
        QCOMPARE(map->zoom(), 11);
        load();
        // The next three tests read the results of this calculation, so it needs both zones and
        // must leave the map, not the height-map picture, on show.
        calculate(false, true, true);
    }

    void cleanupTestCase()
    {
        // The form goes first, then the dialog service and the folder it was opened with.
        // Resetting an empty pointer does nothing, so this also holds after the closing test,
        // which has reset the form itself.
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void panelChartsAndZonesAreTheEngines()
    {
        // A second session repeats the window's calculation from the same folder, inputs and
        // loaded area. The zone edges are taken from the grid the window computed, so that both
        // grids have their nodes at the same places and can be compared node by node.
        TLinkSession engine(work->geoDataPath());
        engine.setThreadCount(2);
        engine.inputData() = form->session().inputData();
        engine.hgtMap(loadedArea(form->session().heightMap()));
        const TZoneGrid& shownGrid = form->session().zoneGrid();
        const TCalcOutput expected =
            engine.calculate({true, true, TMapEdges{shownGrid.northLat, shownGrid.southLat, shownGrid.eastLon,
                                                    shownGrid.westLon}});

        // The count is checked first, since an empty list would let the loop below pass without
        // comparing anything.
        QCOMPARE(expected.trace.panelTexts.size(), std::size_t{29});
        for (const auto& [name, text] : expected.trace.panelTexts)
            QCOMPARE(label(*form, name.c_str()).text(), QString::fromStdString(text));
        QCOMPARE(label(*form, "Label30").text(), QString::fromStdString(formatFixed(engine.linkResults().pathLengthKm, 2)));
        QCOMPARE(label(*form, "Label33").text(), QString("145"));
        compareSeries(widget<QChartView>(*form, "Chart1"), expected.trace.profileSeries);
        compareSeries(widget<QChartView>(*form, "Chart2"), expected.marginSeries);

        QVERIFY(shownGrid.margin1 == engine.zoneGrid().margin1);
        QVERIFY(shownGrid.margin2 == engine.zoneGrid().margin2);
        QCOMPARE(expected.zoneMarks.size(), std::size_t{2});
        const int marks = int(expected.zoneMarks[0].mapSegments.size() + expected.zoneMarks[1].mapSegments.size());
        // Without this, two empty zones would satisfy the overlay count below as 0 == 0.
        QVERIFY(marks > 0);
        QCOMPARE(map->overlayCount(kSystemOverlayGroup), 3 + 1);  // markers, path line twice
        QCOMPARE(map->overlayCount(kZoneOverlayGroup), marks);
        QVERIFY(label(*form, "Label1").isVisible());
        QVERIFY(label(*form, "Label2").isVisible());
        QVERIFY(button(*form, "Button2").isEnabled());
        QVERIFY(!button(*form, "Button1").isEnabled());
    }

    void readoutsShowTheZoneMargins()
    {
        const TZoneGrid& grid = form->session().zoneGrid();
        // The nodes are 8 pixels apart: y = 60 gives row 60 / 8 = 7.5 and x = 100 gives column 100
        // / 8 = 12.5. Ties go to the even node, hence 8 and 12; rounding halves upwards would give
        // column 13.
        QTest::mouseMove(map, QPoint(100, 60));  // node (round(7.5), round(12.5)) = (8, 12)
        QCOMPARE(label(*form, "Label1").text(),
                 QString::fromStdString("Запас от ст. 1: " + formatTenths(grid.margin1.at(8, 12)) + " дБ"));
        QCOMPARE(label(*form, "Label2").text(),
                 QString::fromStdString("Запас от ст. 2: " + formatTenths(grid.margin2.at(8, 12)) + " дБ"));
        QVERIFY(label(*form, "Label74").text().startsWith("Высота, м: "));
        QVERIFY(!label(*form, "Label81").text().isEmpty());
    }

    void reportWritesItsFourFilesAndOpensThePage()
    {
        const QString base = work->path() + "/reports/TAV_test";
        // The answer has to be queued before the trigger, because the file dialog asks for it
        // while the command runs. It is a base path from which the names of the page and the three
        // images are made.
        dialogs->queueAnswer(base);
        menuItem(*form, "MenuItem14").trigger();
        const std::filesystem::path basePath = base.toStdString();
        QCOMPARE(imageSize(reportImagePath(basePath, 0)), QSize(512, 512));
        const QSize chartOnThePage(kReportChartWidthPx, kReportChartHeightPx);
        QCOMPARE(imageSize(reportImagePath(basePath, 1)), chartOnThePage);
        QCOMPARE(imageSize(reportImagePath(basePath, 2)), chartOnThePage);
        QVERIFY(std::filesystem::exists(reportPagePath(basePath)));
        QCOMPARE(dialogs->texts(TDialogKind::browser).last(), QString::fromStdString(reportPagePath(basePath).string()));
        // The browser entry is the last one shown, so the entry before it is the file choice.
        QVERIFY(dialogs->shown()[dialogs->shown().size() - 2].detail.startsWith("TAV_Море-Город_"));
        QFile page(QString::fromStdString(reportPagePath(basePath).string()));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(page.readAll()).contains("<tr><td>Потенциал радиолинии, дБ</td><td>145</td>"));
    }

    void heightMapPictureWithReadoutsAndPlacing()
    {
        calculate(true, false, false);
        auto& image = widget<THeightMapImage>(*form, "Image1");
        QVERIFY(image.isVisible());
        QVERIFY(!map->isVisible());
        const THeightMap& heights = form->session().heightMap();
        const QPoint station1 = heightMapPixel(heights, 57.60, 11.70);
        // Three pixels to the right of the station's own pixel lies on its red circle.
        QCOMPARE(image.picture().pixelColor(station1 + QPoint(3, 0)), QColor(255, 0, 0));
        QCOMPARE(image.picture().pixelColor(2, 256), heightMapColour(0, true));  // open sea in the west

        // The report's first image is now the picture, not the map.
        const QString base = work->path() + "/TAV_height_map";
        dialogs->queueAnswer(base);
        menuItem(*form, "MenuItem14").trigger();
        const QImage first(QString::fromStdString(reportImagePath(base.toStdString(), 0).string()));
        QCOMPARE(first.size(), QSize(512, 512));
        const QColor sea = first.pixelColor(2, 256);
        // Ranges instead of an exact colour. The picture's water colour (64, 102, 255) fits them:
        // blue 255 > 150, red 64 < 120, blue above green.
        QVERIFY2(sea.blue() > 150 && sea.red() < 120 && sea.blue() > sea.green(), qPrintable(sea.name()));

        QTest::mouseMove(&image, QPoint(300, 200));
        QCOMPARE(label(*form, "Label74").text(), QString("Высота : %1 м").arg(heights.height(300, 200)));
        QCOMPARE(label(*form, "Label81").text(), QString::fromUtf8(heights.coverName(300, 200).data(),
                                                                   qsizetype(heights.coverName(300, 200).size())));

        dialogs->queueAnswer("2");
        QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(256, 256));
        // A reference, not a copy: the last check of this test reads the same record again to see
        // that the refused number moved nothing.
        const TInputData& input = form->session().inputData();
        // Pixel 256 of 512 is half of each side, so station 2 lands in the middle of the area: y =
        // 256 from the top is also 256 from the south edge.
        QCOMPARE(input.latitude[2], heights.south + 256.0 * (heights.north - heights.south) / 512);
        QCOMPARE(input.longitude[2], heights.west + 256.0 * (heights.east - heights.west) / 512);
        QCOMPARE(field(*form, "Edit8").text(), QString::fromStdString(formatFixed(input.latitude[2], 6)));
        QCOMPARE(field(*form, "Edit16").text(), QString::fromStdString(formatFixed(input.longitude[2], 6)));
        QCOMPARE(image.picture().pixelColor(256 + 3, 256), QColor(255, 0, 0));  // redrawn at the new place
        QVERIFY(label(*form, "Label30").text().size() > 0);  // nothing recalculated or cleared

        const int messages = int(dialogs->texts(TDialogKind::message).size());
        dialogs->queueAnswer("3");
        QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(dialogs->texts(TDialogKind::message).size(), qsizetype(messages + 1));
        QCOMPARE(dialogs->texts(TDialogKind::message).last(), QString("Номер должен быть 1 или 2"));
        QCOMPARE(input.latitude[2], heights.south + 256.0 * (heights.north - heights.south) / 512);
    }

    void clearAllReturnsToTheFirstStateAndKeepsTheFields()
    {
        // Read before clearing, because the picture test has moved station 2; station 1 was never
        // moved, so its text can be compared with a constant.
        const QString edit8 = field(*form, "Edit8").text();
        QTest::mouseClick(&button(*form, "Button4"), Qt::LeftButton);
        QVERIFY(map->isVisible());
        QVERIFY(!widget<QWidget>(*form, "Image1").isVisible());
        QVERIFY(!button(*form, "Button2").isEnabled());
        QVERIFY(button(*form, "Button1").isEnabled());
        QVERIFY(!checkBox(*form, "CheckBox1").isChecked());
        QVERIFY(!label(*form, "Label1").isVisible());
        // One fewer than the four after a calculation.
        QCOMPARE(map->overlayCount(kSystemOverlayGroup), 3);
        for (const char* name : {"Label30", "Label31", "Label48", "Label76"})
            QVERIFY(label(*form, name).text().isEmpty());
        // Clearing empties the series but leaves them in the chart. The cast is needed because
        // count() is not a member of QAbstractSeries.
        for (const char* chart : {"Chart1", "Chart2"})
            for (QAbstractSeries* series : widget<QChartView>(*form, chart).chart()->series())
                QCOMPARE(static_cast<QLineSeries*>(series)->count(), 0);
        QCOMPARE(field(*form, "Edit8").text(), edit8);
        QCOMPARE(field(*form, "Edit7").text(), QString("57.600000"));
        QCOMPARE(form->session().linkResults().potentialDb[1], 145.0);  // the records keep their values
    }

    void theWindowDrawsAndStopsWhileZonesAreComputed()
    {
        // The two stations again, on a wider view and one worker, so that a zone
        // takes long enough to be watched.
        field(*form, "Edit8").setText("57.72");
        field(*form, "Edit16").setText("11.98");
        form->ClearAll();
        // The zoom is set before load(), which loads the area in view.
        map->setZoom(8);
        form->session().setThreadCount(1);
        load();
        // A marker value for one node of each grid, written after loading and before the
        // calculation. If it is still there at the end, the zones of this run were not taken.
        constexpr double kUntouched = 12345;
        form->session().zoneGrid().margin1.at(0, 0) = kUntouched;
        form->session().zoneGrid().margin2.at(0, 0) = kUntouched;
        checkBox(*form, "CheckBox2").setChecked(true);
        checkBox(*form, "CheckBox3").setChecked(true);
        auto& progress = widget<QProgressBar>(*form, "ProgressBar1");
        TPaintCounter paints(progress);
        // Once the bar has been repainted with a later count of the zones, the
        // stop button is pressed right there, in the GUI thread.
        int paintsAtZoneStart = -1;
        int valueAtZoneStart = 0;
        bool stopped = false;
        bool windowGrabbed = false;
        bool linkShownFirst = false;
        QObject watcher;  // ends the connection with the test
        // The first signal of the zone phase only records the paint count and the value. The stop
        // waits until both have grown: from 5 paints at value 10, value 11 with 5 paints is passed
        // over, and value 12 with 6 paints presses the button. `watcher` is declared after the
        // captured variables, so it is destroyed, and the connection cut, before they are.
        connect(&progress, &QProgressBar::valueChanged, &watcher, [&] {
            if (stopped || !progress.format().startsWith("Зоны 1-й и 2-й ст."))
                return;
            if (paintsAtZoneStart < 0) {
                paintsAtZoneStart = paints.count;
                valueAtZoneStart = progress.value();
                return;
            }
            if (paints.count == paintsAtZoneStart || progress.value() <= valueAtZoneStart)
                return;
            windowGrabbed = !form->grab().isNull();
            linkShownFirst = !label(*form, "Label30").text().isEmpty() && !label(*form, "Label8").text().isEmpty();
            QVERIFY(button(*form, "StopButton").isEnabled());
            QTest::mouseClick(&button(*form, "StopButton"), Qt::LeftButton);
            stopped = true;
        });
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        // The wait keeps processing events, which is what lets the progress signals, the repaints
        // and the click above happen.
        QVERIFY(QTest::qWaitFor([&] { return !form->commandRunning(); }, 120000));
        QVERIFY2(stopped, "the zones ended before the window drew their progress twice");
        QVERIFY(windowGrabbed);
        QVERIFY(linkShownFirst);  // the link is drawn before the zones
        // The drawing lags behind the worker, which may have finished both zones
        // by the time the stop arrives; zones under way are never taken.
        const bool zonesDone = label(*form, "Label1").isVisible();
        // Both outcomes are accepted, but not a mixture: grids, labels and map marks must all show
        // finished zones or all show none.
        QCOMPARE(form->session().zoneGrid().margin1.at(0, 0) != kUntouched, zonesDone);
        QCOMPARE(form->session().zoneGrid().margin2.at(0, 0) != kUntouched, zonesDone);
        QCOMPARE(label(*form, "Label2").isVisible(), zonesDone);
        QCOMPARE(map->overlayCount(kZoneOverlayGroup) > 0, zonesDone);
        QVERIFY(!progress.isVisible());
        QVERIFY(button(*form, "Button2").isEnabled());
        QVERIFY(button(*form, "Button4").isEnabled());
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
        form->session().setThreadCount(0);
    }

    // Closing the window in the middle of the zones stops the worker and
    // writes tav.cfg.
    void closingDuringACalculationEndsCleanly()
    {
        // This test has to stay last, since it destroys the window the others share and leaves
        // `map` dangling. The form is closed while the command is running and destroyed straight
        // after, without waiting for the command to end.
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        checkBox(*form, "CheckBox2").setChecked(true);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(form->commandRunning());
        form->close();
        form.reset();
        QVERIFY(QFile::exists("tav.cfg"));
    }
};

QTEST_MAIN(TUnit1CalcTest)
#include "main_window_calc_test.moc"

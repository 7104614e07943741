// "Рассчитать" with the stations moved away from the loaded area: the window
// moves the map to the link, loads its area first (a line says so) and
// computes on terrain it loaded, naming the tile that has none; never a
// number over blank mosaics.

#include "main_window_fixture.h"

#include "core/path_area.h"
#include "ui/mapview/map_view.h"

class TMainWindowAreaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

private slots:
    void initTestCase()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work, dialogs, form));
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QCOMPARE(form->session().heightMap().tileLatMin, 57);
    }

    void cleanupTestCase()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    // Regression: the link was computed over the blank mosaics of the area
    // loaded before (sea at 0 m), margins +2.9/+1.5 dB instead of -14.5/-18.3.
    void stationsAwayFromTheLoadedAreaLoadTheLinksAreaFirst()
    {
        dialogs->clearShown();
        field(*form, "Edit7").setText("56.60");
        field(*form, "Edit15").setText("11.50");
        field(*form, "Edit8").setText("56.70");
        field(*form, "Edit16").setText("11.70");
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QVERIFY(!form->commandRunning());

        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
        const QLabel& line = label(*form, "StopLine");
        QVERIFY(line.isVisible());
        QVERIFY2(line.text().contains("карта перенесена к трассе"), qPrintable(line.text()));
        const TMapView& map = widget<TMapView>(*form, "MapView1");
        QVERIFY(std::abs(map.visibleArea().northDeg + map.visibleArea().southDeg - 2 * 56.65) < 0.1);

        const TInputData& input = form->session().inputData();
        QVERIFY(pathInsideLoadedArea(form->session().heightMap(), stationPoint(input, 1), stationPoint(input, 2)));
        QCOMPARE(form->session().heightMap().tileLatMin, 56);
        QVERIFY(!label(*form, "Label30").text().isEmpty());
        // The path itself crosses the missing tile: a box, once.
        const QStringList warnings = dialogs->texts(TDialogKind::warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains("Нет рельефа (папка SRTM3) для плиток: N56E011."), qPrintable(warnings[0]));
        QVERIFY(dialogs->texts(TDialogKind::information).isEmpty());
    }

    // Regression: after an edit the old results, charts and zones stayed as if
    // they belonged to the new inputs, and a calculation without zones kept
    // the old zones on the map.
    void resultsOfOtherInputsAreMarkedStaleAndOldZonesCleared()
    {
        checkBox(*form, "CheckBox2").setChecked(true);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        const TMapView& map = widget<TMapView>(*form, "MapView1");
        QVERIFY(label(*form, "Label1").isVisible());
        QVERIFY(widget<QWidget>(*form, "GroupBox12").isEnabled());

        QLineEdit& power = field(*form, "Edit40");
        power.setFocus();
        QTest::keyClick(&power, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&power, "35");
        const QLabel& line = label(*form, "StopLine");
        QVERIFY(line.isVisible());
        QVERIFY2(line.text().contains("устарели: изменены исходные данные"), qPrintable(line.text()));
        QVERIFY(!widget<QWidget>(*form, "GroupBox12").isEnabled());
        QVERIFY(!widget<QWidget>(*form, "Chart1").isEnabled());

        checkBox(*form, "CheckBox2").setChecked(false);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QVERIFY2(dialogs->texts(TDialogKind::error).isEmpty(), qPrintable(dialogs->texts(TDialogKind::error).join("|")));
        QCOMPARE(field(*form, "Edit40").text(), QString("35"));
        QVERIFY(widget<QWidget>(*form, "GroupBox12").isEnabled());
        QVERIFY(!line.isVisible());
        QCOMPARE(map.overlayCount(kZoneOverlayGroup), 0);
        QVERIFY(label(*form, "Label1").isHidden());
    }
};

QTEST_MAIN(TMainWindowAreaTest)
#include "main_window_area_test.moc"

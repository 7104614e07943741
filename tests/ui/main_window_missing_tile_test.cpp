// A terrain tile missing from the GeoData folder is told once per loaded area
// in the line under the input panel, without a box: after "Загрузить базы"
// and after "Рассчитать" while the link's path stays on loaded tiles, also
// when the bases are loaded again. A box comes only when the link's own path
// crosses the missing tile, once per calculation. Regression test for the box
// that came after every load and every calculation although the path lay on
// loaded tiles.

#include "main_window_fixture.h"

#include "ui/mapview/map_view.h"
#include "ui/window/data_warning_line.h"

namespace {

void clickAndWait(TForm1& form, const char* name)
{
    QTest::mouseClick(&button(form, name), Qt::LeftButton);
    QVERIFY(waitForCommand(form));
}

}  // namespace

class TMainWindowMissingTileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

    const TDataWarningLine& line() const { return widget<TDataWarningLine>(*form, "DataWarningLine"); }

    int boxes() const
    {
        return int(dialogs->texts(TDialogKind::information).size() + dialogs->texts(TDialogKind::warning).size());
    }

private slots:
    void init()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        // The real-tile link's view reaches east into N57E012, which the shared folder lacks.
        QVERIFY(openOnRealTile(work, dialogs, form));
    }

    void cleanup()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void aTileOnlyTheAreaLacksIsToldInTheLineWithoutABox()
    {
        QVERIFY(line().isHidden());
        clickAndWait(*form, "Button1");
        QVERIFY(line().isVisible());
        QVERIFY2(line().text().startsWith("Нет рельефа (папка SRTM3) для плиток: N57E012."), qPrintable(line().text()));
        QVERIFY2(line().wholeText().contains("«Инструменты → Построить GeoData…»"), qPrintable(line().wholeText()));

        clickAndWait(*form, "Button2");
        QVERIFY(!label(*form, "Label30").text().isEmpty());
        clickAndWait(*form, "Button2");
        QVERIFY(line().isVisible());

        // The same area once more after a pan: still no box.
        auto& map = widget<TMapView>(*form, "MapView1");
        map.setCenter(map.center().latDeg + 0.001, map.center().lonDeg);
        QVERIFY(button(*form, "Button1").isEnabled());
        clickAndWait(*form, "Button1");
        clickAndWait(*form, "Button2");
        QCOMPARE(boxes(), 0);
        QVERIFY(dialogs->texts(TDialogKind::error).isEmpty());
        QVERIFY(line().isVisible());
    }

    void aPathOverTheMissingTileGetsABoxForEachCalculation()
    {
        clickAndWait(*form, "Button1");
        QCOMPARE(boxes(), 0);
        field(*form, "Edit16").setText("12.05");  // station 2 east of 12° E
        clickAndWait(*form, "Button2");            // loads the link's area first, then calculates
        QVERIFY(dialogs->texts(TDialogKind::error).isEmpty());
        QStringList warnings = dialogs->texts(TDialogKind::warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains("N57E012") && warnings[0].contains("морем"), qPrintable(warnings[0]));
        QVERIFY(dialogs->texts(TDialogKind::information).isEmpty());
        QVERIFY(line().isVisible());

        clickAndWait(*form, "Button2");
        QCOMPARE(dialogs->texts(TDialogKind::warning).size(), 2);
    }
};

QTEST_MAIN(TMainWindowMissingTileTest)
#include "main_window_missing_tile_test.moc"

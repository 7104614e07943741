// Results of another GeoData folder: once a folder is chosen, the results,
// the charts, the zones on the map and their read-outs are greyed, and the
// line over them names the step that is possible: "Загрузить базы" first
// (while "Рассчитать" is disabled), then "Рассчитать". The same holds for
// inputs edited after the map moved. Regression test for the line that said
// «Нажмите «Рассчитать»» while that button was disabled, over zones of the
// old folder drawn as if current.

#include "main_window_fixture.h"

#include "ui/mapview/map_view.h"
#include "ui/pictures/height_map_image.h"

#include <QDialog>

namespace {

void clickAndWait(TForm1& form, const char* name)
{
    QTest::mouseClick(&button(form, name), Qt::LeftButton);
    QVERIFY(waitForCommand(form));
}

// "Файл → Настройки…": `folder` chosen and saved.
void chooseGeoDataFolder(TForm1& form, TScriptedDialogService& dialogs, const QString& folder)
{
    dialogs.queueAnswer(folder);
    dialogs.queueModalAction([](QDialog& settings) {
        widget<QPushButton>(settings, "Button1").click();
        widget<QPushButton>(settings, "Button2").click();
    });
    menuItem(form, "MenuItemSettings").trigger();
}

}  // namespace

class TMainWindowStaleFolderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

    const QLabel& line() const { return label(*form, "StopLine"); }
    const TMapView& map() const { return widget<TMapView>(*form, "MapView1"); }

    // Results, charts, zones and zone read-outs greyed together.
    void verifyGreyed(bool greyed) const
    {
        for (const char* name : {"GroupBox12", "Chart1", "Chart2", "Label1"})
            QVERIFY2(widget<QWidget>(*form, name).isEnabled() == !greyed, name);
        QCOMPARE(map().isGroupFaded(kZoneOverlayGroup), greyed);
        QCOMPARE(widget<THeightMapImage>(*form, "Image1").isFaded(), greyed);
    }

private slots:
    void init()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work, dialogs, form));
        clickAndWait(*form, "Button1");
        checkBox(*form, "CheckBox2").setChecked(true);
        clickAndWait(*form, "Button2");
        QVERIFY(map().overlayCount(kZoneOverlayGroup) > 0);
        QVERIFY(label(*form, "Label1").isVisible());
        verifyGreyed(false);
    }

    void cleanup()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void anotherFolderGreysTheZonesAndNamesTheLoadFirst()
    {
        // The other folder holds the same tiles, so that it loads.
        QVERIFY(QDir().mkdir("Other"));
        for (const char* part : {"SRTM3", "LCV", "ITU"})
            QVERIFY(QFile::link(kSharedGeoData + part, QStringLiteral("Other/") + part));
        chooseGeoDataFolder(*form, *dialogs, QDir::current().absoluteFilePath("Other"));
        QVERIFY(!button(*form, "Button2").isEnabled());
        QVERIFY(line().isVisible());
        QCOMPARE(line().text(), QString("Результаты и зоны устарели: выбрана другая папка GeoData. "
                                        "Нажмите «Загрузить базы», затем «Рассчитать»."));
        verifyGreyed(true);

        clickAndWait(*form, "Button1");
        QCOMPARE(line().text(),
                 QString("Результаты и зоны устарели: выбрана другая папка GeoData. Нажмите «Рассчитать»."));
        verifyGreyed(true);

        checkBox(*form, "CheckBox2").setChecked(true);
        clickAndWait(*form, "Button2");
        QVERIFY(!line().isVisible());
        verifyGreyed(false);
        QVERIFY(dialogs->texts(TDialogKind::error).isEmpty());
    }

    void inputsEditedAfterAPanNameTheLoadFirst()
    {
        auto& view = widget<TMapView>(*form, "MapView1");
        view.setCenter(view.center().latDeg + 0.01, view.center().lonDeg);
        QVERIFY(!button(*form, "Button2").isEnabled());
        QLineEdit& power = field(*form, "Edit40");
        power.setFocus();
        QTest::keyClick(&power, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&power, "35");
        QVERIFY2(line().text().endsWith("Нажмите «Загрузить базы», затем «Рассчитать»."), qPrintable(line().text()));
        verifyGreyed(true);
        clickAndWait(*form, "Button1");
        QVERIFY2(line().text().endsWith("изменены исходные данные. Нажмите «Рассчитать»."), qPrintable(line().text()));
    }
};

QTEST_MAIN(TMainWindowStaleFolderTest)
#include "main_window_stale_folder_test.moc"

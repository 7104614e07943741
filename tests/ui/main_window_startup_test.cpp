// Start-up and shut-down of the main window: a first start in an empty folder
// asks nothing and offers the ways to a GeoData folder in the window, a folder
// opened there becomes the GeoData folder, tav.cfg written on closing and read
// at the next start, a damaged tav.cfg, and the tool dialogs created at start.

#include "main_window_fixture.h"

#include "io/id_file.h"
#include "ui/mapview/map_view.h"

#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

// An unreadable or absent file gives "<missing>" and an empty one gives an empty string, so a
// failed comparison shows which of the two happened.
QString fileText(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

// Pairs each dialog with its caption if it was modal and with its message text otherwise, keeping
// the order of dialogs.shown(). One comparison then covers kind, wording and sequence.
QList<std::pair<TDialogKind, QString>> shownInOrder(const TScriptedDialogService& dialogs)
{
    QList<std::pair<TDialogKind, QString>> shown;
    for (const TShownDialog& entry : dialogs.shown())
        shown << std::pair{entry.kind, entry.kind == TDialogKind::modal ? entry.caption : entry.text};
    return shown;
}

}  // namespace

// Each test builds its own folder, dialog service and form, in that order. Locals are destroyed in
// reverse, so the form goes first, while the service it was given and its folder still exist.
class TUnit1StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Regression: a first start showed three boxes before the window.
    void firstStartAsksNothingAndOffersTheWaysToDataInTheWindow()
    {
        // The folder is left unconfigured, which is what makes this a first start.
        TWorkFolder work;
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(shownInOrder(dialogs), (QList<std::pair<TDialogKind, QString>>{}));
        const QWidget& welcome = widget<QWidget>(form, "WelcomePanel");
        QVERIFY(welcome.isVisible());
        for (const char* way : {"WelcomeOpenFolder", "WelcomeFetch", "WelcomeBuild"})
            QVERIFY2(button(form, way).isVisible(), way);
        QCOMPARE(button(form, "WelcomeFetch").text(), QString("Загрузить данные для области…"));
        QVERIFY(label(form, "WelcomeProblem").isHidden());  // nothing was set, nothing is gone
        // The zero input data are no link: nothing at 0° 0° on the world map.
        QCOMPARE(widget<TMapView>(form, "MapView1").overlayCount(kSystemOverlayGroup), 0);
        QCOMPARE(form.session().geoDataPath(), std::string());
        // Without a GeoData folder the map's cache is the relative "Cache/"; once a folder is set
        // it becomes that folder plus "Cache/".
        QCOMPARE(widget<TMapView>(form, "MapView1").cacheFolder(), QString("Cache/"));
        QCOMPARE(field(form, "Edit7").text(), QString("0.000000"));
        QCOMPARE(field(form, "Edit39").text(), QString("0"));
        QCOMPARE(widget<QComboBox>(form, "ComboBox1").currentText(), QString("H"));
        // Starting up must not write geoData.cfg by itself; no folder has been chosen yet.
        QVERIFY(!QFile::exists("geoData.cfg"));

        // «Позже» leaves the way out on the map.
        button(form, "WelcomeLater").click();
        QVERIFY(!welcome.isVisible());
        QVERIFY(widget<TMapView>(form, "MapView1").notice().contains("«Файл → Настройки…»"));
    }

    void aFolderOpenedFromTheWelcomeBecomesTheGeoDataFolder()
    {
        TWorkFolder work;
        // Only the input data are written, not a GeoData folder, so the link is known while the
        // welcome panel is still needed.
        writeTavConfig(applyPreset(presetNamed("ДМВ"), TInputData{}));
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        QVERIFY(widget<QWidget>(form, "WelcomePanel").isVisible());
        // The preset's link is drawn before there is any GeoData; the zero data of a first start
        // give 0 overlays here.
        QCOMPARE(widget<TMapView>(form, "MapView1").overlayCount(kSystemOverlayGroup), 3);
        // The answer is queued before the click, because click() runs the connected slots before
        // it returns. It has no trailing slash, whereas the stored path must end in one:
        // ".../GeoData" becomes ".../GeoData/".
        dialogs.queueAnswer(work.path() + "/GeoData");
        button(form, "WelcomeOpenFolder").click();
        const QString geoData = work.path() + "/GeoData/";
        QCOMPARE(fileText("geoData.cfg"), geoData + "\n");
        QCOMPARE(QString::fromStdString(form.session().geoDataPath()), geoData);
        QCOMPARE(widget<TMapView>(form, "MapView1").cacheFolder(), geoData + "Cache/");
        QVERIFY(!widget<QWidget>(form, "WelcomePanel").isVisible());
        QVERIFY(dialogs.texts(TDialogKind::information).isEmpty());
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
        QCOMPARE(field(form, "Edit1").text(), QString("ДМВ1"));
    }

    // A folder gone since the last run is named in the welcome panel.
    void aGeoDataFolderGoneSinceIsNamedInTheWelcome()
    {
        TWorkFolder work;
        work.configure(applyPreset(presetNamed("СМВ"), TInputData{}));
        // Configured first and removed afterwards, so the settings still name a folder that is no
        // longer on the disk.
        QVERIFY(QDir("GeoData").removeRecursively());
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        QVERIFY(dialogs.shown().empty());
        QVERIFY(widget<QWidget>(form, "WelcomePanel").isVisible());
        const QString problem = label(form, "WelcomeProblem").text();
        QVERIFY2(problem.startsWith("Папка GeoData «" + work.path() + "/GeoData/» не найдена."), qPrintable(problem));
    }

    void configuredStartAsksNothingAndCentresTheMap()
    {
        TWorkFolder work;
        work.configure(applyPreset(presetNamed("СМВ"), TInputData{}));
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        QVERIFY(dialogs.shown().empty());
        const auto& map = widget<TMapView>(form, "MapView1");
        QCOMPARE(map.zoom(), 11);
        // The map is centred midway between the stations: (37.03161 + 37.292258) / 2 = 37.161934.
        // The tolerance only allows for floating-point rounding.
        QVERIFY(std::abs(map.center().lonDeg - (37.03161 + 37.292258) / 2) < 1e-9);
        QCOMPARE(map.overlayCount(kSystemOverlayGroup), 3);
        QCOMPARE(field(form, "Edit15").text(), QString("37.031610"));
        // The form is not shown in this test, so isVisible() would be false for any child widget.
        // isVisibleTo() tells whether the label would appear together with the form.
        QVERIFY(!label(form, "Label74").isVisibleTo(&form));
        // The tool dialogs exist from the start, hidden.
        for (const char* name : {"Form2", "Form3", "Form4", "Form5", "Form6"})
            QVERIFY2(!widget<QDialog>(form, name).isVisible(), name);
    }

    void closingWritesTavCfgAndTheNextStartRestoresIt()
    {
        TWorkFolder work;
        work.configure(applyPreset(presetNamed("ДМВ"), TInputData{}));
        // Declared outside the inner block so that both forms share it; the error check at the end
        // thus covers both runs.
        TScriptedDialogService dialogs;
        {
            // The block ends this form's life before the second one is built, as between two runs
            // of the program.
            TForm1 form(dialogs);
            for (QAction* item : form.findChildren<QAction*>())
                if (item->text() == "Google Satellite")
                    item->trigger();
            field(form, "Edit2").setText("Вышка");
            // setText() emits neither textEdited nor editingFinished, so GetID() is called
            // explicitly after the field is changed.
            form.GetID();
            form.session().inputData().obstacles[0] = {1, 12, 2, 2};
            widget<TMapView>(form, "MapView1").setZoom(12);
            // The zoom set on the map has to reach the session's input data before closing; the
            // next start is expected to show the same 12.
            QCOMPARE(form.session().inputData().mapZoom, 12);
            menuItem(form, "MenuItem15").trigger();  // "Выход"
        }
        QVERIFY(QFile::exists("tav.cfg"));
        TForm1 form(dialogs);
        const TInputData& input = form.session().inputData();
        QCOMPARE(input.mapProvider, std::string("Google Satellite"));
        QCOMPARE(widget<TMapView>(form, "MapView1").providerName(), QString("Google Satellite"));
        QCOMPARE(widget<TMapView>(form, "MapView1").zoom(), 12);
        QCOMPARE(input.obstacles[0].heightM, 12.0);
        QCOMPARE(field(form, "Edit2").text(), QString("Вышка"));
        QCOMPARE(field(form, "Edit8").text(), QString("55.163144"));
        QCOMPARE(field(form, "Edit46").text(), QString("0.52"));
        // The centre follows from the restored latitudes: (54.8572 + 55.163144) / 2 = 55.010172.
        QVERIFY(std::abs(widget<TMapView>(form, "MapView1").center().latDeg - (54.8572 + 55.163144) / 2) < 1e-9);
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
    }

    // A file that is there but cannot be read is damaged, not missing.
    void unreadableTavCfgIsReportedAsDamaged()
    {
        TWorkFolder work;
        work.configure(applyPreset(presetNamed("МВ"), TInputData{}));
        QVERIFY(QFile::remove("tav.cfg"));
        // A folder named tav.cfg exists but cannot be read as a file, whatever rights the user
        // running the test has.
        QVERIFY(QDir().mkdir("tav.cfg"));
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        // The whole list is compared, so a second information message would fail too. This case is
        // reported as information, the cut file further down as an error.
        QCOMPARE(dialogs.texts(TDialogKind::information),
                 QStringList{"Файл «tav.cfg» поврежден: его не удалось прочитать."});
    }

    // "Файл → Настройки…" changes the GeoData folder at any time; the terrain
    // loaded from the old folder has to be loaded again.
    void settingsItemChangesTheGeoDataFolder()
    {
        // Read before the work folder is made, since relative names refer to the work folder from
        // then on.
        const QString pictureFolder = QDir::currentPath();  // the file menu is left there for a look
        TWorkFolder work;
        work.configure(applyPreset(presetNamed("СМВ"), TInputData{}));
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        QMenu& fileMenu = *form.menuBar()->actions().first()->menu();
        // popup() returns at once, whereas exec() would hold the test in the menu's own event
        // loop.
        fileMenu.popup(form.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&fileMenu));
        QVERIFY(fileMenu.grab().save(pictureFolder + "/file_menu.png"));
        // An open popup takes the application's mouse and keyboard input, so it is closed before
        // the buttons are clicked.
        fileMenu.close();
        QTest::mouseClick(&button(form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(form));
        // Establishes that calculation was possible with the old folder; otherwise the disabled
        // button checked below would prove nothing about the change.
        QVERIFY(button(form, "Button2").isEnabled());

        QVERIFY(QDir().mkdir("Other"));
        dialogs.queueAnswer(QDir::current().absoluteFilePath("Other"));
        // Runs on the settings dialog once the menu item opens it, so it is queued beforehand.
        // These are the dialog's own Button1, which takes the queued folder, and Button2, which
        // saves it, not the main window's buttons of the same names.
        dialogs.queueModalAction([](QDialog& settings) {
            QTest::mouseClick(settings.findChild<QPushButton*>("Button1"), Qt::LeftButton);
            QTest::mouseClick(settings.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        menuItem(form, "MenuItemSettings").trigger();
        const QString other = QDir::current().absoluteFilePath("Other") + "/";
        QCOMPARE(QString::fromStdString(form.session().geoDataPath()), other);
        QCOMPARE(fileText("geoData.cfg"), other + "\n");
        QCOMPARE(widget<TMapView>(form, "MapView1").cacheFolder(), other + "Cache/");
        // Loading has to be done again before calculating: Button2 is off although the old terrain
        // had been loaded, and Button1 is available.
        QVERIFY(!button(form, "Button2").isEnabled());
        QVERIFY(button(form, "Button1").isEnabled());
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
    }

    void damagedTavCfgIsReportedAndStopsTheStartUp()
    {
        TWorkFolder work;
        work.configure(applyPreset(presetNamed("МВ"), TInputData{}));
        QFile config("tav.cfg");
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray start = config.readAll().left(200);
        config.close();
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Cuts back to the last line end within the first 200 bytes, so that the file lacks lines
        // but has no half line. If that line end is at index 190, 191 bytes are kept. Without one,
        // lastIndexOf() gives -1 and the file becomes empty.
        config.write(start.left(start.lastIndexOf('\n') + 1));
        // Closing flushes the buffered bytes, so the form reads the shortened file.
        config.close();

        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        const QStringList errors = dialogs.texts(TDialogKind::error);
        // A failed QCOMPARE leaves the test, so errors[0] below is only reached when it exists.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("tav.cfg"), qPrintable(errors[0]));
        // Empty differs from the "0.000000" that a start without tav.cfg puts here.
        QVERIFY(field(form, "Edit7").text().isEmpty());  // the fields were not filled
        QCOMPARE(widget<TMapView>(form, "MapView1").overlayCount(kSystemOverlayGroup), 0);
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests.
// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TUnit1StartupTest)
#include "main_window_startup_test.moc"

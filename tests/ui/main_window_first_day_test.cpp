// A new engineer's first day with the window: it fits a 1280 x 720 screen with
// a desktop panel, a first start without GeoData shows a map and says what to
// do, loading without the folder is refused, missing ITU maps are named by
// their full path with the menu to use, the progress text fits its bar, the
// report explains raster zones, numbers are read as Russian texts write them,
// the menu items that open a dialog end with "…", the ITU has one Russian
// name, and the manual tells of what the program does.

#include "main_window_fixture.h"

#include "ui/window/command_panel.h"
#include "ui/link/field_text.h"
#include "ui/mapview/map_view.h"

#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QString fileText(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

QString manualText() { return fileText(QStringLiteral(TAV_SOURCE_DIR) + "help/manual_R.html"); }

// The visible texts of every menu of the bar, submenus included.
QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        texts << action->text();
        if (action->menu())
            texts << menuTexts(*action->menu());
    }
    return texts;
}

// What the window shows in its own widgets: labels, buttons, menus, tooltips.
QStringList windowTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text() << label->toolTip();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QMenu* menu : window.findChildren<QMenu*>())
        texts << menu->title() << menuTexts(*menu);
    return texts;
}

// The window as drawn, and the whole screen (under Xvfb at 1280 x 720 with
// QT_QPA_PLATFORM=xcb: the window as it sits on the screen), left in the
// test's working folder for a look.
const QString pictureFolder = QDir::currentPath();

void savePictures(QWidget& window, const QString& fileName)
{
    const QString name = pictureFolder + "/" + fileName;
    QVERIFY(window.grab().save(name + ".png"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(name + "_screen.png");
}

}  // namespace

class TFirstDayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

    void start(const TInputData& input)
    {
        work->configure(input);
        form = std::make_unique<TForm1>(*dialogs);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void init()
    {
        work = std::make_unique<TWorkFolder>();
        dialogs = std::make_unique<TScriptedDialogService>();
    }
    void cleanup()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    // 1. A 1280 x 720 screen less a 27-pixel panel and a title bar: the window
    // shrinks to it, the panels keep their places and the client area scrolls.
    void theWindowFitsA1280By720ScreenWithAPanel()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        const int menuHeight = form->menuBar()->sizeHint().height();
        QCOMPARE(form->maximumSize(), QSize(1280, 680 + menuHeight));
        constexpr int kPanel = 27, kTitleBar = 30;
        const QSize room(1280, 720 - kPanel - kTitleBar);
        QVERIFY(form->minimumSize().width() <= room.width() && form->minimumSize().height() <= room.height());
        form->resize(room);
        QTRY_COMPARE(form->size(), room);
        QCOMPARE(widget<QWidget>(*form, "ClientArea").size(), QSize(1280, 680));
        QCOMPARE(widget<QWidget>(*form, "MapView1").geometry(), QRect(8, 8, 512, 512));
        QCOMPARE(widget<QWidget>(*form, "GroupBox12").geometry(), QRect(528, 384, 256, 288));
        auto& scroller = widget<QScrollArea>(*form, "ClientScroller");
        QTRY_VERIFY(scroller.verticalScrollBar()->isVisible());
        scroller.verticalScrollBar()->setValue(scroller.verticalScrollBar()->maximum());
        // The bottom of the commands can be scrolled into view.
        const QWidget& commands = widget<QWidget>(*form, "GroupBox1");
        const QPoint bottom = commands.mapTo(&scroller, QPoint(0, commands.height() - 1));
        QVERIFY2(bottom.y() < scroller.viewport()->height(), qPrintable(QString::number(bottom.y())));
        savePictures(*form, "first_day_1280x663");
    }

    // 2. A first start: no tav.cfg still shows a map (its tiles are not
    // waited for: no test needs the internet); no GeoData
    // folder puts the way out on the map and refuses the load with it.
    void aFirstStartWithoutGeoDataShowsTheWayOut()
    {
        QDir(work->path()).rmdir("GeoData");
        form = std::make_unique<TForm1>(*dialogs);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto& map = widget<TMapView>(*form, "MapView1");
        QCOMPARE(map.providerName(), QString("OpenStreetMap Standard"));
        QVERIFY(menuItem(*form, "MenuItem16").isChecked());
        QVERIFY2(map.notice().contains("«Файл → Настройки…»") && map.notice().contains("«Инструменты → Построить GeoData…»"),
                 qPrintable(map.notice()));
        dialogs->clearShown();
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(!form->commandRunning());
        QCOMPARE(dialogs->texts(TDialogKind::error),
                 QStringList{"Папка GeoData не задана. Укажите папку GeoData в «Файл → Настройки…» или постройте её: "
                             "«Инструменты → Построить GeoData…». Базы не загружены."});
        QVERIFY(!button(*form, "Button2").isEnabled());
        savePictures(*form, "first_day_no_geodata");

        // A folder chosen in the settings takes the hint away.
        dialogs->queueAnswer(work->path() + "/Chosen");
        QDir(work->path()).mkdir("Chosen");
        dialogs->queueModalAction([](QDialog& settings) {
            widget<QPushButton>(settings, "Button1").click();
            widget<QPushButton>(settings, "Button2").click();
        });
        menuItem(*form, "MenuItemSettings").trigger();
        QVERIFY2(!map.notice().contains("GeoData"), qPrintable(map.notice()));
    }

    // 2. An empty GeoData folder loads (a missing tile is sea), but the
    // calculation names the missing ITU map by its full path and the menus.
    void missingItuMapsAreNamedByFullPathWithTheMenus()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        QVERIFY(!widget<TMapView>(*form, "MapView1").notice().contains("GeoData"));
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QVERIFY(button(*form, "Button2").isEnabled());
        dialogs->clearShown();
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        const QStringList errors = dialogs->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0], "Не найден файл карты МСЭ-R «" + work->path() +
                                "/GeoData/ITU/ESARAIN_PR6_v5.txt». Укажите папку GeoData в «Файл → Настройки…» или "
                                "постройте её: «Инструменты → Построить GeoData…».");
    }

    // 4. The longest stage with the largest grid fits the bar; the counts
    // are in its tooltip.
    void theProgressTextFitsItsBar()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        auto& panel = widget<TCommandPanel>(*form, "GroupBox1");
        auto& bar = widget<QProgressBar>(*form, "ProgressBar1");
        for (const char* stage : {"Зоны 1-й и 2-й ст.", "Запас по трассе", "Зона 1-й ст.", "Загрузка баз", "Расчет трассы"}) {
            panel.showProgress(stage, 526338, 526338);
            constexpr int kBarFrame = 8;
            QVERIFY2(bar.fontMetrics().horizontalAdvance(bar.text()) <= bar.width() - kBarFrame, qPrintable(bar.text()));
        }
        panel.showProgress("Зоны 1-й и 2-й ст.", 253016, 526338);
        QCOMPARE(bar.text(), QString("Зоны 1-й и 2-й ст.: 48%"));
        QCOMPARE(bar.toolTip(), QString("Зоны 1-й и 2-й ст.: 253016 из 526338"));
        savePictures(*form, "first_day_progress");
        panel.hideProgress();
    }

    // 5. With zones drawn as a raster the report's legend says so.
    void theReportLegendFollowsTheZoneView()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        auto& grids = widget<QComboBox>(*form, "ZoneGridBox");
        for (const auto& [index, raster] : {std::pair{0, false}, std::pair{1, true}, std::pair{3, true}}) {
            grids.setCurrentIndex(index);
            const QString base = work->path() + QString("/report%1").arg(index);
            dialogs->queueAnswer(base);
            menuItem(*form, "MenuItem14").trigger();
            const QString page = fileText(base + ".htm");
            QVERIFY2(page.contains("Растр по запасу, дБ") == raster, qPrintable(grids.currentText()));
            QVERIFY2(page.contains("Вертикальные - 1-й станции") != raster, qPrintable(grids.currentText()));
        }
    }

    // 10. The minus sign and the thousands blank of Russian texts, typed into
    // the fields, are numbers.
    void numbersAsRussianTextsWriteThem()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));  // the fields take the focus
        const std::pair<const char*, QString> typed[] = {
            {"Edit44", "−95"}, {"Edit41", "1 000"}, {"Edit49", QString("2") + QChar(0x00A0) + "500,5"}, {"Edit40", "+33"}};
        const auto typeAndLeave = [this](const char* name, const QString& text) {
            QLineEdit& edit = field(*form, name);
            edit.setFocus(Qt::MouseFocusReason);
            QVERIFY(QTest::qWaitFor([&] { return edit.hasFocus(); }));
            edit.selectAll();
            edit.insert(text);
            field(*form, "Edit17").setFocus(Qt::MouseFocusReason);
            QVERIFY(QTest::qWaitFor([&] { return !edit.hasFocus(); }));
        };
        for (const auto& [name, text] : typed) {
            typeAndLeave(name, text);
            QVERIFY2(!isMarkedRejected(field(*form, name)), name);
        }
        QVERIFY(form->GetID());
        const TInputData& input = form->session().inputData();
        QCOMPARE(input.sensitivityDbm[1], -95.0);
        QCOMPARE(input.antennaHeightM[1], 1000.0);
        QCOMPARE(input.antennaHeightM[2], 2500.5);
        QCOMPARE(input.txPowerDbm[1], 33.0);

        typeAndLeave("Edit41", "1 00");  // not grouped by thousands: refused, not guessed
        QVERIFY(isMarkedRejected(field(*form, "Edit41")));
    }

    // 11. Every menu item that opens a dialog ends with "…", nothing else does;
    // the ITU is "МСЭ-R" in every Russian text of the window and the manual.
    void menuTextsAndTheNameOfTheItu()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        const char* opensDialog[] = {"MenuItem12", "MenuItem13", "MenuItem14", "MenuItemSettings",
                                     "MenuItemExportTif", "MenuItemExportKmz", "MenuItemExportGeoJson",
                                     "MenuItemExportKml", "MenuItemExportCsv", "MenuItem24", "MenuItem23",
                                     "MenuItem21", "MenuItem22", "MenuItemBuildGeoData", "MenuItem71"};
        for (const char* name : opensDialog)
            QVERIFY2(menuItem(*form, name).text().endsWith("…"), name);
        for (const char* name : {"MenuItem15", "MenuItem72", "MenuItem7", "MenuItem16"})
            QVERIFY2(!menuItem(*form, name).text().endsWith("…"), name);

        QStringList texts = windowTexts(*form);
        for (QDialog* dialog : form->findChildren<QDialog*>())
            texts << windowTexts(*dialog);
        const QRegularExpression otherItuNames("ITU|МСЭ(?!-R)");
        for (const QString& text : texts)
            QVERIFY2(!otherItuNames.match(text).hasMatch(), qPrintable(text));
        QVERIFY(texts.join('\n').contains("МСЭ-R"));
        // The manual names the folder ITU/ but the union only as МСЭ-R.
        QString manual = manualText();
        manual.remove("<code>ITU/</code>");
        QVERIFY2(!otherItuNames.match(manual).hasMatch(), qPrintable(otherItuNames.match(manual).captured()));
    }

    // 3. The manual tells of the program as it is: typed numbers are refused,
    // not read as 0; a first start is no damage; and it knows the commands of
    // the menus, the grids, the stop and the GeoData builder.
    void theManualMatchesTheProgram()
    {
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
        const QString manual = manualText();
        for (const char* stale : {"читаются как 0", "Файл поврежден", "65 × 65 точек,", "Выберите местоположение"})
            QVERIFY2(!manual.contains(stale), stale);
        for (const char* told : {"Стоп", "Сетка", "513 × 513", "Экспорт", "Открыть сеть…", "Антенны станции 1…",
                                 "F.699-8", "Загрузить данные для области…", "Copernicus DEM", "ESA WorldCover",
                                 "серым", "−95", "1 000", "Убрать", "Открыть папку GeoData…", "Построить из файлов…",
                                 "fetch.cfg"})
            QVERIFY2(manual.contains(told), told);
        // Every item of the window's menus (presets and providers aside) is named.
        for (const char* menuName : {"MenuItem1", "MenuItem20", "MenuItem70"})
            for (const QString& item : menuTexts(widget<QMenu>(*form, menuName)))
                QVERIFY2(manual.contains(item), qPrintable(item));
    }
};

QTEST_MAIN(TFirstDayTest)
#include "main_window_first_day_test.moc"

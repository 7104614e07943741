// The main window without terrain: its first state and layout, the menu, the
// input fields (hints, range checks when a field is left, focus, Tab order),
// the presets, "Очистить всё", and what panning and zooming the map do.

#include "main_window_fixture.h"

#include "core/number_format.h"
#include "ui/mapview/map_view.h"
#include "ui/link/pointer_readouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QValueAxis>

#include <cmath>

namespace {

// Leaves the field by putting the focus elsewhere, as a click on another field does.
void typeAndLeave(TForm1& form, const char* name, const QString& text)
{
    // Focus has to be in the field before the text changes, because the check under test runs when
    // a focused field is left. Writing the text without that focus, as some tests do on purpose
    // with setText, leaves the record as it was.
    QLineEdit& edit = field(form, name);
    edit.setFocus(Qt::MouseFocusReason);
    // hasFocus is true only in the active window, and focus may arrive with a later event, so this
    // waits instead of testing at once. A failed QVERIFY returns from this helper only, not from
    // the test that called it.
    QVERIFY(QTest::qWaitFor([&] { return edit.hasFocus(); }));
    edit.selectAll();
    // insert replaces the selection, so the whole old text goes. With an empty text it just
    // deletes the selection, which is how the "power empty" row gets a blank field.
    edit.insert(text);
    // The focus goes to Edit17, or to Edit40 when Edit17 itself is being left, so the target
    // always differs from the field. Wrapping one side in QByteArray compares the characters; two
    // plain char pointers would compare addresses.
    QLineEdit& other = field(form, name == QByteArray("Edit17") ? "Edit40" : "Edit17");
    other.setFocus(Qt::MouseFocusReason);
}

// Maps a field's object name to the number behind it in the record. Station data sits at index 1
// or 2, matching the station number, while the availability is a single value for the link.
double storedValue(const TInputData& input, const QByteArray& name)
{
    if (name == "Edit7") return input.latitude[1];
    if (name == "Edit8") return input.latitude[2];
    if (name == "Edit15") return input.longitude[1];
    if (name == "Edit16") return input.longitude[2];
    if (name == "Edit39") return input.frequencyGHz[1];
    if (name == "Edit46") return input.frequencyGHz[2];
    if (name == "Edit40") return input.txPowerDbm[1];
    if (name == "Edit47") return input.txPowerDbm[2];
    if (name == "Edit41") return input.antennaHeightM[1];
    if (name == "Edit49") return input.antennaHeightM[2];
    if (name == "Edit43") return input.antennaGainDbi[1];
    if (name == "Edit51") return input.antennaGainDbi[2];
    if (name == "Edit44") return input.sensitivityDbm[1];
    if (name == "Edit52") return input.sensitivityDbm[2];
    if (name == "Edit17") return input.availabilityPercent;
    // qFatal ends the program, so no return value is needed after it. A data row for a further
    // field needs its own line above.
    qFatal("unknown field");
}

// Collects the texts of one menu level in display order. Separators are left out, and a submenu
// adds only its own title because its items are not visited.
QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// The contrast ratio of two colours as screen-reading guidance defines it (1 to 21).
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each sRGB channel is made linear, then weighted. The weights add up to
    // 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: white on black is 1.05 / 0.05 = 21, and two equal colours give
    // 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each axis of a chart as "min..max/interval".
QStringList axesOf(const QChartView& chart)
{
    QStringList axes;
    for (QAbstractAxis* axis : chart.chart()->axes()) {
        // The cast is unchecked, so this helper may only be given charts whose axes are all
        // QValueAxis. A category or logarithmic axis would need its own branch.
        const auto* value = static_cast<const QValueAxis*>(axis);
        axes << QStringLiteral("%1..%2/%3").arg(value->min()).arg(value->max()).arg(value->tickInterval());
    }
    return axes;
}

}  // namespace

// Every test function and every data row gets a new folder, dialog script and window from init, so
// no test may count on what another one left. pictureFolder is read when this object is built,
// before the first TWorkFolder exists.
class TUnit1FieldsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    // The test's own working folder, where pictures are left for a look.
    const QString pictureFolder = QDir::currentPath();
    // Stands in for real dialogs: a test queues the answers beforehand and afterwards reads which
    // boxes were shown. It must outlive the form, which is built on a reference to it.
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

    // Opens the window on the given input. The folder is configured before the form is
    // constructed, so that the window starts from this record.
    void start(const TInputData& input)
    {
        work->configure(input);
        form = std::make_unique<TForm1>(*dialogs);
        form->show();
        // Focus and Tab tests work only in an active window, so no test starts before the window
        // is one.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. The "СМВ"
    // preset over a default record is the starting point that the expected numbers below rely on,
    // such as latitude 54.8572, frequency 5.25 and sensitivity -85.
    void init()
    {
        work = std::make_unique<TWorkFolder>();
        dialogs = std::make_unique<TScriptedDialogService>();
        start(applyPreset(presetNamed("СМВ"), TInputData{}));
    }
    // Runs after a failed test too. The form goes first because it uses the dialogs, and the
    // folder goes last.
    void cleanup()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void startsInTheFirstStateWithTheDescribedLayout()
    {
        QCOMPARE(form->windowTitle(), QString("Мельдан  (TAV) v1.00"));
        QCOMPARE(widget<QWidget>(*form, "ClientArea").size(), QSize(1280, 680));
        // Never larger than the client area; smaller screens scroll it.
        QCOMPARE(form->maximumSize().width(), 1280);
        QVERIFY(form->minimumSize().height() < form->maximumSize().height());
        QVERIFY(dialogs->shown().empty());

        // Before a load only Button1 is open to the user: the calculation and the three check
        // boxes need the loaded data.
        QVERIFY(button(*form, "Button1").isEnabled());
        QVERIFY(!button(*form, "Button2").isEnabled());
        for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
            QVERIFY(!checkBox(*form, box).isEnabled());
            QVERIFY(!checkBox(*form, box).isChecked());
        }
        QVERIFY(widget<QWidget>(*form, "MapView1").isVisible());
        QVERIFY(!widget<QWidget>(*form, "Image1").isVisible());
        for (const char* name : {"Label28", "Label38", "Label74", "Label81", "Label79", "Label22", "Label1", "Label2"})
            QVERIFY2(label(*form, name).text().isEmpty(), name);

        // Pixel rectangles relative to each widget's parent. The columns are 8 pixels apart: the
        // map ends at 8 + 512 = 520 and the panels start at 528, these end at 784 and the charts
        // start at 792, ending at 1274 of the 1280 available.
        const std::pair<const char*, QRect> areas[] = {
            {"MapView1", {8, 8, 512, 512}},      {"Image1", {0, 8, 512, 512}},    {"GroupBox2", {528, 8, 256, 288}},
            {"Label4", {528, 328, 256, 30}},     {"GroupBox12", {528, 384, 256, 288}},
            {"Chart1", {792, 8, 482, 328}},      {"Chart2", {792, 344, 482, 328}},
            {"GroupBox1", {304, 528, 216, 144}}, {"GroupBox5", {8, 528, 288, 120}}, {"Image2", {104, 656, 96, 16}},
        };
        for (const auto& [name, geometry] : areas)
            QCOMPARE(widget<QWidget>(*form, name).geometry(), geometry);
        QCOMPARE(widget<QGroupBox>(*form, "GroupBox2").title(), QString("Исходные данные"));
        QCOMPARE(widget<QGroupBox>(*form, "GroupBox12").title(), QString("Результаты"));
        QCOMPARE(label(*form, "Label4").text(),
                 QString("Для расчетов необходима база GeoData.\nДля отображения карт - доступ к интернет."));
        QCOMPARE(widget<QChartView>(*form, "Chart1").toolTip(), QString("Профиль трассы"));
        QCOMPARE(button(*form, "Button1").text(), QString("Загрузить базы"));
        QCOMPARE(button(*form, "Button2").text(), QString("Рассчитать"));
        QCOMPARE(button(*form, "Button4").text(), QString("Очистить всё"));
        QCOMPARE(checkBox(*form, "CheckBox1").text(), QString("Карта высот"));
        QCOMPARE(checkBox(*form, "CheckBox2").text(), QString("Связи 1-й ст"));
        QCOMPARE(checkBox(*form, "CheckBox3").text(), QString("Связи 2-й ст"));
    }

    void menuBarHoldsEveryItemInOrder()
    {
        QStringList titles;
        QList<QStringList> items;
        for (const QAction* top : form->menuBar()->actions()) {
            titles << top->text();
            // The menu is used without a check, so each entry of the bar must own one. titles and
            // items grow together, one element per entry.
            items << menuTexts(*top->menu());
        }
        // This comparison must stay ahead of the next ones: if an entry is missing it ends the
        // test here, before items[0] to items[4] are read past the end of the list.
        QCOMPARE(titles, (QStringList{"Файл", "Типовые ИД", "Провайдер", "Инструменты", "Справка"}));
        QCOMPARE(items[0], (QStringList{"Открыть файл ИД…", "Сохранить файл ИД…", "Сохранить отчет…",
                                        "Открыть сеть…", "Сохранить в сеть", "Добавить в сеть", "Экспорт",
                                        "Настройки…", "Выход"}));
        QCOMPARE(items[1], (QStringList{"МВ", "ДМВ", "СМВ", "ММВ"}));
        QCOMPARE(items[2], (QStringList{"OpenStreetMap Standard", "Google Maps", "Google Satellite",
                                        "Virtual Earth Bing"}));
        QCOMPARE(items[3], (QStringList{"Дополнительные препятствия…", "Антенны станции 1…", "Антенны станции 2…",
                                        "Пересчет координат…", "Ослабление в свободном пространстве…", "Децибелы…",
                                        "Построить GeoData…", "Загрузить данные для области…"}));
        QCOMPARE(items[4], (QStringList{"Краткое руководство", "О программе…"}));
        // The lists above show only order and wording. These two lines tie object names to texts,
        // which matters because tests trigger menu items by object name.
        QCOMPARE(menuItem(*form, "MenuItem9").text(), QString("СМВ"));
        QCOMPARE(menuItem(*form, "MenuItem12").text(), QString("Открыть файл ИД…"));
    }

    void fieldsShowTheirHints()
    {
        // The hints are compared character by character, blanks included: Edit7 has two blanks
        // before "до" where Edit8 has one, and likewise Edit49 has two after ">0" where Edit41 has
        // one.
        const std::pair<const char*, const char*> hints[] = {
            {"Edit7", "от -72  до 83"},          {"Edit8", "от -72 до 83"},
            {"Edit15", "от -180 до 179.99999"},  {"Edit16", "от -180 до 179.99999"},
            {"Edit39", "от 0.03 до 50 ГГц"},     {"Edit46", "от 0.03 до 50 ГГц"},
            {"Edit40", "от 0 до 70 дБм"},        {"Edit47", "от 0 до 70 дБм"},
            {"Edit41", ">0 до 8 000 м"},         {"Edit49", ">0  до 8 000 м"},
            {"Edit43", "от -10 до 70 дБи"},      {"Edit51", "от -10 до 70 дБи"},
            {"Edit44", "от - 150 до -50 дБм"},   {"Edit52", "от - 150 до -50 дБм"},
            {"Edit17", "от 0.001 до 99.999%"},
        };
        for (const auto& [name, hint] : hints)
            QCOMPARE(field(*form, name).toolTip(), QString(hint));
    }

    // An accepted number is stored at once. A refused text stays in its field,
    // marked, the record keeps its number, the check line names the field with
    // what was typed or its range, and the focus stays where the user put it.
    void leavingAFieldChecksItsRange_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text");
        // What the record must hold after the field is left. For an accepted row it is the typed
        // number, for a refused row the number the preset had put there.
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("message");  // empty: accepted
        const QString latitudeRange = "вне допустимого диапазона (не меньше -72 и не больше 83).";
        // Both ends of the latitude range belong to it: 83 and -72 are stored, while 83.0001 in a
        // later row is refused.
        QTest::newRow("latitude top") << QByteArray("Edit7") << "83" << 83.0 << "";
        QTest::newRow("latitude bottom") << QByteArray("Edit8") << "-72" << -72.0 << "";
        QTest::newRow("latitude above")
            << QByteArray("Edit7") << "83.0001" << 54.8572 << "Поле «Широта» станции 1: 83.0001 " + latitudeRange;
        QTest::newRow("decimal comma") << QByteArray("Edit7") << "54,8572" << 54.8572 << "";
        // Blanks around the number and a decimal comma are both accepted: " 37,5 " is stored as
        // 37.5. The field still shows the text as typed, blanks included, since an accepted text
        // is not rewritten.
        QTest::newRow("decimal comma, blanks") << QByteArray("Edit16") << " 37,5 " << 37.5 << "";
        // The message repeats the user's own spelling, "95,5" with the comma, rather than the
        // parsed number.
        QTest::newRow("comma out of range")
            << QByteArray("Edit8") << "95,5" << 54.8662 << "Поле «Широта» станции 2: 95,5 " + latitudeRange;
        // The longitude range is open at the top: -180 and 180 are the same meridian, so only -180
        // is accepted. 179.99999 is still inside.
        QTest::newRow("longitude 180") << QByteArray("Edit15") << "180" << 37.03161
                                       << "Поле «Долгота» станции 1: 180 вне допустимого диапазона "
                                          "(не меньше -180 и меньше 180).";
        QTest::newRow("longitude -180") << QByteArray("Edit16") << "-180" << -180.0 << "";
        QTest::newRow("longitude below 180") << QByteArray("Edit15") << "179.99999" << 179.99999 << "";
        QTest::newRow("frequency bottom") << QByteArray("Edit39") << "0.03" << 0.03 << "";
        QTest::newRow("frequency above") << QByteArray("Edit46") << "50,5" << 6.4
                                         << "Поле «Частота, ГГц» станции 2: 50,5 вне допустимого диапазона "
                                            "(не меньше 0.03 и не больше 50).";
        QTest::newRow("frequency not a number")
            << QByteArray("Edit39") << "abc" << 5.25 << "Поле «Частота, ГГц» станции 1: «abc» не является числом.";
        // A point and a comma in one number are not read as a thousands separator plus a decimal
        // one; the whole text is refused as not a number.
        QTest::newRow("two separators")
            << QByteArray("Edit7") << "54.857,2" << 54.8572
            << "Поле «Широта» станции 1: «54.857,2» не является числом.";
        QTest::newRow("power top") << QByteArray("Edit47") << "70" << 70.0 << "";
        // An empty field has a message of its own that asks for a number, instead of the one that
        // quotes the text. The record keeps the preset's 30.
        QTest::newRow("power empty")
            << QByteArray("Edit40") << "" << 30.0 << "Поле «Мощн. ПРД, дБм» станции 1: поле пусто, введите число.";
        // The lower limit is excluded here, unlike in the other ranges: a height of 0 is refused
        // and the message says "больше 0", not "не меньше".
        QTest::newRow("antenna height 0") << QByteArray("Edit41") << "0" << 12.0
                                          << "Поле «Высота ант., м» станции 1: 0 вне допустимого диапазона "
                                             "(больше 0 и не больше 8000).";
        QTest::newRow("antenna height top") << QByteArray("Edit49") << "8000" << 8000.0 << "";
        QTest::newRow("gain bottom") << QByteArray("Edit43") << "-10" << -10.0 << "";
        QTest::newRow("sensitivity -50") << QByteArray("Edit44") << "-50" << -50.0 << "";
        QTest::newRow("availability top") << QByteArray("Edit17") << "99,999" << 99.999 << "";
        // The availability belongs to the link, so its message names no station.
        QTest::newRow("availability 100") << QByteArray("Edit17") << "100" << 99.5
                                          << "Поле «Доступн., % времени»: 100 вне допустимого диапазона "
                                             "(не меньше 0.001 и не больше 99.999).";
        // Exponent notation counts as a number: 2.5e1 is stored as 25.
        QTest::newRow("exponent") << QByteArray("Edit40") << "2.5e1" << 25.0 << "";
    }

    void leavingAFieldChecksItsRange()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        QFETCH(double, stored);
        QFETCH(QString, message);
        typeAndLeave(*form, name.constData(), text);
        QLineEdit& edit = field(*form, name.constData());
        // For a refused row this shows that the old number survived; for an accepted one, that the
        // new number was stored on leaving, with no button pressed.
        QCOMPARE(storedValue(form->session().inputData(), name), stored);
        QCOMPARE(edit.text(), text);
        // The mark is a dynamic property. One that was never set reads as false, so a field that
        // was not refused passes without further setup.
        QCOMPARE(edit.property("rejected").toBool(), !message.isEmpty());
        const QLabel& line = label(*form, "FieldCheckLine");
        QCOMPARE(line.text(), message);
        QCOMPARE(line.isVisible(), !message.isEmpty());
        // Lets pending events run before the focus is checked. If something put the focus back
        // into the refused field a moment later, the next line would catch it.
        QTest::qWait(20);
        QVERIFY(!edit.hasFocus());
    }

    // A picture of the window with a refused field is left in the working folder for a look.
    void aRefusedFieldIsMarkedAndNamedBesideThePanel()
    {
        // A comma followed by a point makes the text unreadable as a number, so the field is
        // refused and the check line appears.
        typeAndLeave(*form, "Edit7", "54,85.72");
        const QLabel& line = label(*form, "FieldCheckLine");
        QTRY_VERIFY(line.isVisible());
        // The check line takes the place of the hint text in Label4. Both rectangles are relative
        // to the parent, so the test needs the two labels to share one.
        QVERIFY(line.geometry().intersects(label(*form, "Label4").geometry()));
        QVERIFY(form->grab().save(pictureFolder + "/refused_field.png"));
    }

    // A long link: the read-outs over station 1 show 269 km to station 2 whole.
    void readoutsOfALongLink()
    {
        // Moves station 2 north by 57.27 - 54.8572 = 2.41 degrees of latitude, at about 111 km
        // each, which gives a little under 270 km.
        typeAndLeave(*form, "Edit8", "57,27");
        auto& map = widget<TMapView>(*form, "MapView1");
        const TInputData& input = form->session().inputData();
        // Zoom and centre come before latLonToPixel, because the pixel of a station depends on the
        // view. At the centre of the map the station is sure to lie under a reachable pixel.
        map.setZoom(7);
        map.setCenter(input.latitude[1], input.longitude[1]);
        QTest::mouseMove(&map, map.latLonToPixel(input.latitude[1], input.longitude[1]).toPoint());
        QVERIFY(label(*form, "Label22").text().startsWith("Расстояние от ст. 2: 26"));
        const QLabel& distance = label(*form, "Label22");
        // A label cuts text that is too wide without any error, so the width of the text in the
        // label's own font is compared with the room inside it.
        QVERIFY(distance.fontMetrics().horizontalAdvance(distance.text()) <= distance.contentsRect().width());
        QVERIFY(widget<QGroupBox>(*form, "GroupBox5").grab().save(pictureFolder + "/readouts_long_link.png"));
        QVERIFY(form->grab().save(pictureFolder + "/window_long_link.png"));
    }

    // The first run's trap: a refused field must not pull the next typing into itself.
    void typingGoesWhereTheUserClickedAfterARefusal()
    {
        typeAndLeave(*form, "Edit39", "99");  // leaves for Edit17
        QTest::qWait(50);
        QVERIFY(field(*form, "Edit17").hasFocus());
        // Selecting the old text makes the typed keys replace it, so the field must read exactly
        // "99,9" afterwards. Edit39 still holding "99" shows that no key ended up in the refused
        // field.
        field(*form, "Edit17").selectAll();
        QTest::keyClicks(&field(*form, "Edit17"), "99,9");
        QCOMPARE(field(*form, "Edit39").text(), QString("99"));
        QCOMPARE(field(*form, "Edit17").text(), QString("99,9"));

        // Retyping an allowed number and leaving again must undo the whole refusal: the line
        // disappears, the mark is cleared and the record takes the 10.
        typeAndLeave(*form, "Edit39", "10");
        QVERIFY(!label(*form, "FieldCheckLine").isVisible());
        QVERIFY(!field(*form, "Edit39").property("rejected").toBool());
        QCOMPARE(form->session().inputData().frequencyGHz[1], 10.0);
    }

    // A field that holds no number stops the calculation with a message naming it;
    // the record keeps what the user had.
    void aCalculationRefusesAFieldThatIsNotANumber()
    {
        // A load has to come first, since Button2 stays disabled until one has finished.
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        field(*form, "Edit44").setText("-9x");  // typed, not left
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QCOMPARE(dialogs->texts(TDialogKind::error),
                 QStringList{"Поле «Реал. чувств., дБм» станции 1: «-9x» не является числом. Расчет не выполнен."});
        // The refusal comes while the click is handled, before any command starts, so there is no
        // waitForCommand after it.
        QVERIFY(!form->commandRunning());
        QCOMPARE(form->session().inputData().sensitivityDbm[1], -85.0);
        QVERIFY(field(*form, "Edit44").property("rejected").toBool());
    }

    // Typed coordinates move the marker and the path line when the field is left.
    void typedCoordinatesMoveTheMarkerAndPath()
    {
        auto& map = widget<TMapView>(*form, "MapView1");
        const QImage before = map.renderImage();
        typeAndLeave(*form, "Edit8", "54,95");
        QCOMPARE(form->session().inputData().latitude[2], 54.95);
        // The count stays at three after the move: the overlays of the old position are replaced,
        // not joined by new ones.
        QCOMPARE(map.overlayCount(kSystemOverlayGroup), 3);
        QVERIFY(map.renderImage() != before);
    }

    void tabSkipsTheCoordinatesAndRunsRowByRow()
    {
        // Qt::ClickFocus lets the mouse reach a field but keeps Tab out of it.
        for (const char* coordinate : {"Edit7", "Edit8", "Edit15", "Edit16"})
            QCOMPARE(field(*form, coordinate).focusPolicy(), Qt::ClickFocus);
        // Each row runs from station 1 to station 2, so Edit39 is followed by Edit46, the two
        // frequencies. The fields without a station and the two names come last.
        const char* order[] = {"Edit39", "Edit46", "Edit40", "Edit47", "Edit41", "Edit49", "Edit43", "Edit51",
                               "Edit44", "Edit52", "ComboBox1", "Edit17", "ComboBox3", "Edit1", "Edit2"};
        // The walk starts in a coordinate field, which Tab itself never enters. The first Tab must
        // therefore land on Edit39 and skip the other coordinates.
        field(*form, "Edit7").setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field(*form, "Edit7").hasFocus());
        for (const char* next : order) {
            // The key goes to whatever holds the focus now, so each step depends on the one before
            // it and the first wrong stop ends the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
        }
    }

    void namesAndListsAreStoredWhenChanged()
    {
        typeAndLeave(*form, "Edit1", "Мачта");
        QCOMPARE(form->session().inputData().stationName[1], std::string("Мачта"));
        auto& season = widget<QComboBox>(*form, "ComboBox3");
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // The signal is emitted by hand to imitate that choice.
        season.setCurrentIndex(0);
        emit season.activated(0);
        QCOMPARE(int(form->session().inputData().season), 0);
        auto& polarisation = widget<QComboBox>(*form, "ComboBox1");
        polarisation.setCurrentIndex(0);
        emit polarisation.activated(0);
        QCOMPARE(form->session().inputData().polarisation, std::string("V"));
    }

    void presetFillsTheFieldsAndResetsTheWindow()
    {
        // Fills the read-outs first, so that finding them empty at the end proves they were
        // cleared.
        QTest::mouseMove(&widget<TMapView>(*form, "MapView1"), QPoint(100, 100));
        QVERIFY(!label(*form, "Label79").text().isEmpty());
        // Two changes with opposite fates: the preset sets the obstacle height back to 0 but
        // leaves the spectrum width at 7.
        form->session().inputData().obstacles[3] = {1, 10, 2, 1};
        form->session().inputData().spectrumWidthMHz = 7;
        menuItem(*form, "MenuItem10").trigger();  // "ММВ"
        const TInputData& input = form->session().inputData();
        // Coordinates are shown with six decimals, so 54.8572 appears as 54.857200, while other
        // numbers carry no padding, such as 42 or 99.9.
        QCOMPARE(field(*form, "Edit7").text(), QString("54.857200"));
        QCOMPARE(field(*form, "Edit16").text(), QString("36.998348"));
        QCOMPARE(field(*form, "Edit39").text(), QString("42"));
        QCOMPARE(field(*form, "Edit44").text(), QString("-65"));
        QCOMPARE(field(*form, "Edit17").text(), QString("99.9"));
        QCOMPARE(widget<QComboBox>(*form, "ComboBox3").currentText(), QString("Лето"));
        QCOMPARE(widget<QComboBox>(*form, "ComboBox1").currentText(), QString("V"));
        QCOMPARE(field(*form, "Edit1").text(), QString("ММВ1"));
        QCOMPARE(input.mapZoom, 13);
        QCOMPARE(widget<TMapView>(*form, "MapView1").zoom(), 13);
        QCOMPARE(input.obstacles[3].heightM, 0.0);
        QCOMPARE(input.spectrumWidthMHz, 7.0);
        // The map is centred between the stations: (54.8572 + 54.879859) / 2 = 54.8685295 degrees.
        const TLatLon centre = widget<TMapView>(*form, "MapView1").center();
        QVERIFY(std::abs(centre.latDeg - (54.8572 + 54.879859) / 2) < 1e-9);
        QVERIFY(!button(*form, "Button2").isEnabled());
        QVERIFY(!label(*form, "Label74").isVisible());
        QCOMPARE(widget<TMapView>(*form, "MapView1").overlayCount(kSystemOverlayGroup), 3);
        // The read-outs spoke of the stations of before.
        for (const char* readout : {"Label28", "Label38", "Label79", "Label22"})
            QCOMPARE(label(*form, readout).text(), QString());
    }

    void emptyChartsHaveTheSameAxesAtStartAndAfterAReset()
    {
        // The axes are noted before the reset as text, so a difference in minimum, maximum or
        // interval shows up in the failure message.
        const QStringList profileAtStart = axesOf(widget<QChartView>(*form, "Chart1"));
        const QStringList marginAtStart = axesOf(widget<QChartView>(*form, "Chart2"));
        QTest::mouseClick(&button(*form, "Button4"), Qt::LeftButton);
        QCOMPARE(axesOf(widget<QChartView>(*form, "Chart1")), profileAtStart);
        QCOMPARE(axesOf(widget<QChartView>(*form, "Chart2")), marginAtStart);
    }

    void disabledCheckBoxesStayReadableOnThePanel()
    {
        const QColor panel = widget<QGroupBox>(*form, "GroupBox1").palette().color(QPalette::Window);
        for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
            const QCheckBox& box = checkBox(*form, name);
            QVERIFY(!box.isEnabled());
            const double ratio = contrast(box.palette().color(QPalette::Disabled, QPalette::WindowText), panel);
            // 4.5 is the least contrast that the web accessibility guidelines (WCAG, level AA) ask
            // of normal-sized text.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(ratio)));
        }
    }

    // The longest texts the read-outs can get fit their labels.
    void readoutsFitLongDistancesAndTheLongestCoverName()
    {
        // Each label is paired with a text built by the same functions that format the read-outs,
        // so a longer wording or unit is tested here too. The minus signs and the many digits make
        // the texts wide.
        const QList<std::pair<const char*, std::string>> longest{
            {"Label79", distanceReadout(1, 1000.4)},
            {"Label79", distanceReadout(1, 999.9)},
            {"Label22", distanceReadout(2, -0.04)},
            {"Label1", marginReadout(1, -188.8)},
            {"Label28", latitudeReadout(-84.999999)},
            {"Label38", longitudeReadout(-179.999999)},
            {"Label74", mapHeightReadout(-10000)},
            {"Label74", imageHeightReadout(-10000)},
            {"Label81", "Вечнозел. хвойный лес"},
            {"Label81", "Вечнозел. листв. лес"},
        };
        // Texts that do not fit are collected and reported together, so one run names every label
        // that is too narrow.
        QStringList cut;
        for (const auto& [name, text] : longest) {
            const QLabel& readout = label(*form, name);
            const int width = readout.fontMetrics().horizontalAdvance(QString::fromStdString(text));
            if (width > readout.contentsRect().width())
                cut << QStringLiteral("%1 «%2»: %3 > %4")
                           .arg(name, QString::fromStdString(text))
                           .arg(width)
                           .arg(readout.contentsRect().width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    void emptyPolarisationSelectsH()
    {
        // An empty polarisation in the record must still give the list a selection. SetID shows
        // the record in the fields and falls back to "H"; GetID reads the fields back, so the
        // record then holds "H" as well.
        form->session().inputData().polarisation.clear();
        form->SetID();
        QCOMPARE(widget<QComboBox>(*form, "ComboBox1").currentText(), QString("H"));
        form->GetID();
        QCOMPARE(form->session().inputData().polarisation, std::string("H"));
    }

    void clearAllKeepsTheFieldsAndReturnsToTheFirstState()
    {
        field(*form, "Edit40").setText("25");  // typed but not left: the reset reads it
        field(*form, "Edit8").setText("54.9");
        // setChecked works on a disabled box too, so no load is needed to have a tick for the
        // reset to remove.
        checkBox(*form, "CheckBox2").setChecked(true);
        QTest::mouseClick(&button(*form, "Button4"), Qt::LeftButton);
        const TInputData& input = form->session().inputData();
        QCOMPARE(input.txPowerDbm[1], 25.0);
        QCOMPARE(input.latitude[2], 54.9);
        QCOMPARE(field(*form, "Edit40").text(), QString("25"));
        QVERIFY(!checkBox(*form, "CheckBox2").isChecked());
        QVERIFY(button(*form, "Button1").isEnabled());
        QVERIFY(!button(*form, "Button2").isEnabled());
        const TLatLon centre = widget<TMapView>(*form, "MapView1").center();
        // The centre follows the latitude that was only typed, (54.8572 + 54.9) / 2 = 54.8786, so
        // the fields are read before the map is centred.
        QVERIFY(std::abs(centre.latDeg - (54.8572 + 54.9) / 2) < 1e-9);
        QCOMPARE(widget<TMapView>(*form, "MapView1").overlayCount(kSystemOverlayGroup), 3);
    }

    // Loading works on an empty GeoData folder too: missing tiles are sea level.
    void loadThenPanDisablesTheCalculation()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QVERIFY(dialogs->texts(TDialogKind::error).isEmpty());
        QVERIFY(button(*form, "Button2").isEnabled());
        QVERIFY(!button(*form, "Button1").isEnabled());
        QVERIFY(checkBox(*form, "CheckBox3").isEnabled());
        QVERIFY(label(*form, "Label74").isVisible());
        checkBox(*form, "CheckBox3").setChecked(true);
        QCOMPARE(std::string(form->session().heightMap().coverName(10, 10)), std::string("Вода"));

        auto& map = widget<TMapView>(*form, "MapView1");
        QTest::mouseMove(&map, QPoint(200, 200));
        QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(200, 200));
        // The move between press and release is what makes this a pan of 40 by 30 pixels. A press
        // and release on one spot is a plain left click.
        QTest::mouseMove(&map, QPoint(240, 230));
        QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(240, 230));
        QVERIFY(!button(*form, "Button2").isEnabled());
        QVERIFY(button(*form, "Button1").isEnabled());
        QVERIFY(!checkBox(*form, "CheckBox3").isEnabled());
        QVERIFY(checkBox(*form, "CheckBox3").isChecked());  // a pan does not untick
        // The loaded terrain belonged to the old view. After the pan the same cell has no cover
        // name at all, where it had "Вода" before.
        QVERIFY(form->session().heightMap().coverName(10, 10).empty());
    }

    void zoomClearsHeightsAndZoneMargins()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        TZoneGrid& grid = form->session().zoneGrid();
        // Nonzero values are planted so that a reset can be told from a grid that was empty
        // anyway. With 8 pixels to a node, (0, 0) and (64, 64) are opposite corners of the
        // 512-pixel map.
        grid.margin1.at(0, 0) = 12.34;
        grid.margin2.at(64, 64) = -3;
        auto& map = widget<TMapView>(*form, "MapView1");
        form->session().heightMap().height(2, 3) = 77;
        map.setZoom(map.zoom() + 1);
        QCOMPARE(grid.margin1.at(0, 0), 0.0);
        QCOMPARE(grid.margin2.at(64, 64), 0.0);
        QCOMPARE(form->session().heightMap().height(2, 3), std::int16_t{0});
        QCOMPARE(form->session().inputData().mapZoom, 12);
        QVERIFY(!button(*form, "Button2").isEnabled());
        // The first move makes sure that the second one changes the position and so refreshes the
        // read-outs. Pixel (2, 3) rounds to node (0, 0), where 12.34 stood before the zoom, and
        // must now read 0.
        QTest::mouseMove(&map, QPoint(0, 0));
        QTest::mouseMove(&map, QPoint(2, 3));
        QCOMPARE(label(*form, "Label1").text(), QString("Запас от ст. 1: 0 дБ"));
        QCOMPARE(label(*form, "Label74").text(), QString("Высота, м: 0"));
    }

    void pointerReadoutsOverTheMap()
    {
        auto& map = widget<TMapView>(*form, "MapView1");
        map.setZoom(16);
        const TInputData& input = form->session().inputData();
        map.setCenter(input.latitude[1], input.longitude[1]);
        const QPoint station1 = map.latLonToPixel(input.latitude[1], input.longitude[1]).toPoint();
        // The margins are set only after the zoom, because a change of zoom clears the grid.
        TZoneGrid& grid = form->session().zoneGrid();
        // 4.25 is exact in binary, so it is a true tie between 4.2 and 4.3 and the even digit
        // wins. A value such as 4.35 would not test this, as its stored form is not a tie.
        grid.margin1.at(2, 2) = 4.25;  // rounded to tenths, halves to even
        grid.margin2.at(2, 2) = -7;
        QTest::mouseMove(&map, QPoint(12, 16));  // node (16 / 8, 12 / 8) = (2, 2): 1.5 goes to 2
        QCOMPARE(label(*form, "Label1").text(), QString("Запас от ст. 1: 4.2 дБ"));
        QCOMPARE(label(*form, "Label2").text(), QString("Запас от ст. 2: -7 дБ"));
        QVERIFY(QRegularExpression("^Широта: 54\\.\\d{6}° N$").match(label(*form, "Label28").text()).hasMatch());
        QVERIFY(QRegularExpression("^Долгота: 37\\.\\d{6}° E$").match(label(*form, "Label38").text()).hasMatch());
        QTest::mouseMove(&map, station1);
        QCOMPARE(label(*form, "Label79").text(), QString("Расстояние от ст. 1: 0 км"));
        QVERIFY(label(*form, "Label22").text().startsWith("Расстояние от ст. 2: 16."));
        // Nothing has been loaded in this test, so the height reads 0.
        QCOMPARE(label(*form, "Label74").text(), QString("Высота, м: 0"));
    }

    // The empty GeoData folder has no ITU maps: the climate step fails, the
    // message names the map, and what was on screen stays.
    void aFailedCalculationIsReportedAndLeavesTheScreen()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        // A planted result: it is still there afterwards only if the failed calculation wrote
        // nothing over it and did not reset the window.
        label(*form, "Label33").setText("145");
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        const QStringList errors = dialogs->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("ITU"), qPrintable(errors[0]));
        QCOMPARE(label(*form, "Label33").text(), QString("145"));
        // A failure must give the controls back just as a success does, or the user could neither
        // correct the input nor try again.
        QVERIFY(button(*form, "Button2").isEnabled());
        QVERIFY(button(*form, "Button4").isEnabled());
        QVERIFY(field(*form, "Edit7").isEnabled());
    }

    void stationsTooCloseAreRefusedBeforeAnythingIsDrawn()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        // Both stations get the same coordinates, so their distance is 0, below the 0.05 km named
        // in the message. The fields are set without being left; the calculation reads them
        // itself.
        field(*form, "Edit8").setText(field(*form, "Edit7").text());
        field(*form, "Edit16").setText(field(*form, "Edit15").text());
        label(*form, "Label33").setText("145");
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        const QStringList errors = dialogs->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("0.05 км"), qPrintable(errors[0]));
        QCOMPARE(label(*form, "Label33").text(), QString("145"));
    }

    // A view of the whole world would need mosaics of many gigabytes.
    void anOversizedLoadIsReportedAndCanBeRetried()
    {
        auto& map = widget<TMapView>(*form, "MapView1");
        // With the usual 256-pixel web tiles the world is 2 × 256 = 512 pixels wide at zoom 1, the
        // full width of the map.
        map.setZoom(1);
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        const QStringList errors = dialogs->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("Увеличьте масштаб"), qPrintable(errors[0]));
        // After the refusal the window is back in its state before the load, so the user can zoom
        // in and press the same button again.
        QVERIFY(button(*form, "Button1").isEnabled());
        QVERIFY(!button(*form, "Button2").isEnabled());
        QVERIFY(!checkBox(*form, "CheckBox1").isEnabled());
    }

    void rightClickOnTheMapPlacesAStation_data()
    {
        // An optional without a value stands for a cancelled dialog, which is not the same as an
        // answer with unusable text.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("moved");  // 0: no station moves
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QString>("shown");
        QTest::newRow("station 1") << std::optional<QString>("1") << 1 << true << QString();
        QTest::newRow("station 2") << std::optional<QString>(" 2 ") << 2 << true << QString();
        // A number other than 1 or 2 moves no station and brings up the message, yet the window is
        // still reset. Only a cancel or a text that is no number leaves the screen alone.
        QTest::newRow("station 0") << std::optional<QString>("0") << 0 << true << QString("Номер должен быть 1 или 2");
        QTest::newRow("station 3") << std::optional<QString>("3") << 0 << true << QString("Номер должен быть 1 или 2");
        QTest::newRow("cancel") << std::optional<QString>() << 0 << false << QString();
        QTest::newRow("not a number") << std::optional<QString>("x") << 0 << false << QString();
    }

    void rightClickOnTheMapPlacesAStation()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, moved);
        QFETCH(bool, reset);
        QFETCH(QString, shown);
        auto& map = widget<TMapView>(*form, "MapView1");
        // A copy, not a reference: the record changes during the click, and the station that was
        // not chosen is compared with its old numbers.
        const TInputData before = form->session().inputData();
        // Taken before the click, because a reset centres the map anew and the same pixel would
        // then mean another place.
        const TLatLon clicked = map.pixelToLatLon(100, 400);
        label(*form, "Label33").setText("145");  // a result on screen, which a reset empties
        // The answer must be waiting before the click, since the question is asked while the click
        // is handled.
        dialogs->queueAnswer(answer);
        QTest::mouseClick(&map, Qt::RightButton, {}, QPoint(100, 400));

        const TShownDialog& asked = dialogs->shown().front();
        QCOMPARE(asked.kind, TDialogKind::text);
        QCOMPARE(asked.caption, QString("Номер узла"));
        QCOMPARE(asked.text, QString("Введите номер"));
        QCOMPARE(asked.detail, QString());
        QCOMPARE(dialogs->texts(TDialogKind::message), shown.isEmpty() ? QStringList() : QStringList{shown});
        // An optional without a value never equals a string, so the cancelled row expects no error
        // box; only the text "x" does.
        QCOMPARE(dialogs->texts(TDialogKind::error).size(), answer == QString("x") ? 1 : 0);
        const TInputData& input = form->session().inputData();
        for (int station : {1, 2}) {
            const auto s = std::size_t(station);
            if (station == moved) {
                // The fields' usual form, read back by the reset: 6 decimals (about 0.1 m).
                const QLineEdit& latitude = field(*form, station == 1 ? "Edit7" : "Edit8");
                QCOMPARE(latitude.text(), QString::fromStdString(formatFixed(clicked.latDeg, 6)));
                // With the cursor at the start, the field shows the leading digits even if the
                // number is wider than the field.
                QCOMPARE(latitude.cursorPosition(), 0);
                QCOMPARE(field(*form, station == 1 ? "Edit15" : "Edit16").text(),
                         QString::fromStdString(formatFixed(clicked.lonDeg, 6)));
                // The record is read back from the six decimals in the field, so it may differ
                // from the clicked point by half a unit of the last place, 0.0000005 degrees.
                QVERIFY(std::abs(input.latitude[s] - clicked.latDeg) <= 5e-7);
                QVERIFY(std::abs(input.longitude[s] - clicked.lonDeg) <= 5e-7);
            } else {
                QCOMPARE(input.latitude[s], before.latitude[s]);
                QCOMPARE(input.longitude[s], before.longitude[s]);
            }
        }
        QCOMPARE(label(*form, "Label33").text().isEmpty(), reset);
        if (reset) {
            const TLatLon centre = map.center();
            // This holds for the rows with number 0 and 3 as well: the reset centres the map
            // between the stations even when neither has moved.
            QVERIFY(std::abs(centre.latDeg - (input.latitude[1] + input.latitude[2]) / 2) < 1e-9);
        }
    }

    void otherButtonsOnTheMapGiveAnEmptyNumber()
    {
        auto& map = widget<TMapView>(*form, "MapView1");
        QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(dialogs->shown().empty());
        // No answer is queued because none is asked for: the only box is an error, the same kind
        // that a text which is no number gives.
        QTest::mouseClick(&map, Qt::MiddleButton, {}, QPoint(100, 100));
        QCOMPARE(dialogs->shown().size(), std::size_t{1});
        QCOMPARE(dialogs->shown().front().kind, TDialogKind::error);
    }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TUnit1FieldsTest)
#include "main_window_fields_test.moc"

// The network window on the real tile: a links table opens from the menu,
// computes on a worker, shows a line per link and rows that equal the result
// table of "tav-calc batch" and are exported and reported; a link opens in
// the single-link view, an edited height goes back into its row; saving and
// reopening gives the same table; unsaved changes are asked about; the map
// and the table select together; a bad table is refused, the open one kept.
// A table is read as "tav-calc batch" reads it: without mapZoom, with
// semicolons and decimal commas (and saved back so); a table longer than the
// window holds is refused with the command that computes it.

#include "main_window_fixture.h"

#include "app/calc/calc_dispatch.h"
#include "network/csv_text.h"
#include "ui/mapview/map_view.h"
#include "ui/network/network_layer.h"
#include "ui/network/network_table_model.h"
#include "ui/network/network_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const char* const kHeader =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,sensitivityDbm2,"
    "season,polarisation,availabilityPercent,mapZoom\n";

// Five links, two sharing the tower "Город"; the fourth row asks for 60 GHz
// and is refused while the others are computed.
const char* const kRows =
    "Море,57.60,11.70,8,30,30,35,-80,Город,57.72,11.98,8,30,30,35,-80,0,H,99.99,11\n"
    "Город,57.72,11.98,8,30,30,35,-80,Холм,57.65,11.85,8,30,25,35,-80,1,V,99.99,11\n"
    "Юг,57.30,11.90,13,30,20,38,-78,Берег,57.45,11.75,13,30,20,38,-78,0,H,99.9,12\n"
    "Плохая,57.60,11.70,60,30,30,35,-80,Частота,57.72,11.98,8,30,30,35,-80,0,H,99.99,11\n"
    "Бухта,57.50,11.95,18,25,15,40,-75,Мыс,57.40,11.99,18,25,15,40,-75,0,H,99.99,10\n";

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

// The result table tav-calc batch writes for `table`, run in this process.
std::string batchResults(const QString& table, const std::string& geoDataPath, const QString& out)
{
    const std::vector<std::string> args{"batch", table.toStdString(), "--geodata", geoDataPath, "--out",
                                        out.toStdString()};
    std::ostringstream stdOut, stdErr;
    if (runCalc(args, stdOut, stdErr) != 0)
        qWarning("tav-calc batch: %s", stdErr.str().c_str());
    return readText(out);
}

}  // namespace

class TNetworkWindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TWorkFolder> work_;
    std::unique_ptr<TScriptedDialogService> dialogs_;
    std::unique_ptr<TForm1> form_;

    TNetworkWindow& openNetwork(const QString& table)
    {
        dialogs_->queueAnswer(table);
        menuItem(*form_, "MenuItemOpenNetwork").trigger();
        TNetworkWindow* window = form_->networkWindow();
        if (window == nullptr)
            qFatal("the network did not open: %s", qPrintable(dialogs_->texts(TDialogKind::error).join("; ")));
        return *window;
    }

    static bool computeAll(TNetworkWindow& window)
    {
        button(window, "NetworkCalcButton").click();
        return QTest::qWaitFor([&] { return !window.computing(); }, 120000);
    }

private slots:
    void init()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work_, dialogs_, form_));
        writeText("links.csv", std::string(kHeader) + kRows);
    }

    void cleanup()
    {
        form_.reset();
        dialogs_.reset();
        work_.reset();
    }

    void computedRowsEqualTheBatchResultsAndEachLinkIsALine()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        const auto& links = window.document().links();
        QCOMPARE(links.size(), std::size_t(5));
        QVERIFY(links[3].refused());
        QVERIFY(links[3].status.find("frequencyGHz1") != std::string::npos);
        QVERIFY(!links[0].computed());

        QVERIFY(computeAll(window));
        for (std::size_t k : {0, 1, 2, 4})
            QVERIFY2(links[k].computed() && links[k].status == "ok", links[k].status.c_str());
        QVERIFY(links[3].refused());

        // A line per link with stations (the refused row has none), each of the
        // seven sites once ("Город" is shared by two links), and the legend.
        QCOMPARE(window.map().overlayCount(kNetworkOverlayGroup), 4 + 7 + 1);

        dialogs_->queueAnswer(QStringLiteral("window_results.csv"));
        menuItem(window, "NetworkExportCsv").trigger();
        const std::string expected = batchResults("links.csv", work_->geoDataPath(), "batch_results.csv");
        QVERIFY(!expected.empty());
        QCOMPARE(readText("window_results.csv"), expected);

        dialogs_->queueAnswer(QStringLiteral("network.geojson"));
        menuItem(window, "NetworkExportGeoJson").trigger();
        QVERIFY(readText("network.geojson").find("\"marginDb21\"") != std::string::npos);

        dialogs_->queueAnswer(QStringLiteral("report.html"));
        menuItem(window, "NetworkReport").trigger();
        const std::string report = readText("report.html");
        QVERIFY(report.find("<img alt=\"Карта сети\" src=\"data:image/png;base64,") != std::string::npos);
        QVERIFY(report.find("<td>Холм</td>") != std::string::npos);
        QCOMPARE(dialogs_->texts(TDialogKind::browser), QStringList{"report.html"});
        QVERIFY(dialogs_->texts(TDialogKind::error).isEmpty());
    }

    void anEditedHeightGoesBackIntoItsRowAndSurvivesSaving()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        QVERIFY(computeAll(window));
        const TLinkResults fromNetwork = *window.document().links()[1].results;

        form_->openNetworkLink(1);
        QVERIFY(QTest::qWaitFor([&] { return form_->session().linkResults().pathLengthKm > 0 && !form_->commandRunning(); },
                                120000));
        QCOMPARE(field(*form_, "Edit7").text().toDouble(), 57.72);
        QCOMPARE(form_->session().linkResults().marginDb[1], fromNetwork.marginDb[1]);
        QCOMPARE(form_->session().linkResults().rssiDbm[2], fromNetwork.rssiDbm[2]);

        QVERIFY(menuItem(*form_, "MenuItemSaveToNetwork").isEnabled());
        field(*form_, "Edit41").setText("60");
        button(*form_, "Button2").click();
        QVERIFY(waitForCommand(*form_));
        menuItem(*form_, "MenuItemSaveToNetwork").trigger();

        const TNetworkLink& edited = window.document().links()[1];
        QCOMPARE(edited.fields[5], std::string("60"));
        QCOMPARE(edited.fields[1], std::string("57.72"));  // untouched cells keep their text
        QVERIFY(edited.computed());
        QCOMPARE(edited.results->marginDb[1], form_->session().linkResults().marginDb[1]);
        QVERIFY(edited.results->marginDb[1] != fromNetwork.marginDb[1]);
        QVERIFY(window.document().modified());
        QVERIFY(window.selectedLink() == std::optional<std::size_t>(1));

        menuItem(*form_, "MenuItemAddToNetwork").trigger();
        QCOMPARE(window.document().links().size(), std::size_t(6));

        dialogs_->queueAnswer(QStringLiteral("saved.csv"));
        menuItem(window, "NetworkSaveAs").trigger();
        QVERIFY(!window.document().modified());
        const TNetworkDocument reopened = TNetworkDocument::open("saved.csv");
        QCOMPARE(reopened.header(), window.document().header());
        QCOMPARE(reopened.links().size(), std::size_t(6));
        for (std::size_t k = 0; k < 6; ++k)
            QCOMPARE(reopened.links()[k].fields, window.document().links()[k].fields);
        QCOMPARE(reopened.links()[1].input->antennaHeightM[1], 60.0);
    }

    void unsavedChangesAreAskedAboutBeforeClosing()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        form_->openNetworkLink(0);
        QVERIFY(QTest::qWaitFor([&] { return form_->session().linkResults().pathLengthKm > 0 && !form_->commandRunning(); },
                                120000));
        menuItem(*form_, "MenuItemSaveToNetwork").trigger();
        QVERIFY(window.document().modified());

        dialogs_->queueSaveChoice(TSaveChoice::cancel);
        QVERIFY(!window.close());
        QCOMPARE(dialogs_->texts(TDialogKind::saveChanges).size(), 1);

        dialogs_->queueSaveChoice(TSaveChoice::save);
        QVERIFY(window.close());
        QCOMPARE(readText("links.csv"), window.document().tableText());
    }

    void aBadTableIsRefusedAndTheOpenNetworkKept()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        writeText("bad.csv", "stationName1,height\nA,10\n");
        dialogs_->queueAnswer(QStringLiteral("bad.csv"));
        menuItem(*form_, "MenuItemOpenNetwork").trigger();
        QCOMPARE(form_->networkWindow(), &window);
        const QStringList errors = dialogs_->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("bad.csv") && errors[0].contains("«height»"), qPrintable(errors[0]));
    }

    void aLinkIntoAMissingTileCarriesItsWarningToTableMapAndFiles()
    {
        // East of 12° E the shared GeoData has no terrain: the path's end is
        // read as sea at 0 m, which the link's warnings must say everywhere.
        writeText("edge.csv", std::string(kHeader) +
                                  "Запад,57.60,11.90,8,30,30,35,-80,Восток,57.62,12.06,8,30,30,35,-80,0,H,99.99,11\n");
        TNetworkWindow& window = openNetwork("edge.csv");
        QVERIFY(computeAll(window));
        const TNetworkLink& link = window.document().links()[0];
        QVERIFY2(link.computed(), link.status.c_str());
        QCOMPARE(link.warnings.size(), std::size_t(1));
        QVERIFY2(link.warnings[0].find("N57E012") != std::string::npos, link.warnings[0].c_str());

        auto& table = widget<QTableView>(window, "NetworkTable");
        const QString cell = table.model()->data(table.model()->index(0, int(TNetworkColumn::warnings))).toString();
        QVERIFY2(cell.contains("N57E012"), qPrintable(cell));
        const QString summary = widget<QLabel>(window, "NetworkSummary").text();
        QVERIFY2(summary.contains("с предупреждениями: 1"), qPrintable(summary));
        // The line, its "!" mark, two sites and the legend.
        QCOMPARE(window.map().overlayCount(kNetworkOverlayGroup), 1 + 1 + 2 + 1);

        dialogs_->queueAnswer(QStringLiteral("edge_results.csv"));
        menuItem(window, "NetworkExportCsv").trigger();
        QCOMPARE(readText("edge_results.csv"), batchResults("edge.csv", work_->geoDataPath(), "edge_batch.csv"));
        dialogs_->queueAnswer(QStringLiteral("edge.geojson"));
        menuItem(window, "NetworkExportGeoJson").trigger();
        const std::string geoJson = readText("edge.geojson");
        const std::size_t warnings = geoJson.find("\"warnings\"");
        QVERIFY(warnings != std::string::npos && geoJson.find("N57E012", warnings) != std::string::npos);
    }

    // Without mapZoom every link loads its path's area, as in tav-calc batch:
    // the same rows, where the zoom 0 of an absent column once asked for the
    // whole world. In the single-link view the link opens at the zoom that
    // shows its path.
    void aTableWithoutMapZoomComputesAsTheBatchDoes()
    {
        std::string header = kHeader, rows = kRows;
        header.erase(header.find(",mapZoom"), std::string(",mapZoom").size());
        std::string withoutZoom;
        std::istringstream lines(rows);
        for (std::string line; std::getline(lines, line);)
            withoutZoom += line.substr(0, line.rfind(',')) + "\n";
        writeText("nozoom.csv", header + withoutZoom);
        TNetworkWindow& window = openNetwork("nozoom.csv");
        QVERIFY(!window.document().loadsMapView());
        QVERIFY(computeAll(window));
        for (std::size_t k : {0, 1, 2, 4})
            QVERIFY2(window.document().links()[k].status == "ok", window.document().links()[k].status.c_str());
        dialogs_->queueAnswer(QStringLiteral("nozoom_window.csv"));
        menuItem(window, "NetworkExportCsv").trigger();
        const std::string expected = batchResults("nozoom.csv", work_->geoDataPath(), "nozoom_batch.csv");
        QVERIFY(expected.find(",ok,") != std::string::npos);
        QCOMPARE(readText("nozoom_window.csv"), expected);

        const TInputData& first = *window.document().links()[0].input;
        QVERIFY2(first.mapZoom >= 9 && first.mapZoom <= 12, qPrintable(QString::number(first.mapZoom)));
        form_->openNetworkLink(0);
        QVERIFY(QTest::qWaitFor([&] { return form_->session().linkResults().pathLengthKm > 0 && !form_->commandRunning(); },
                                120000));
        QCOMPARE(form_->session().linkResults().marginDb[1], window.document().links()[0].results->marginDb[1]);
    }

    // A zoom whose view does not hold the path: the row says what to change
    // in the table, not to load a map area (which this window cannot do).
    void aRowWhoseViewMissesItsPathSaysWhatToChange()
    {
        // At zoom 16 the view shows a few hundred metres of tile N57E011; the
        // path runs on into N57E012.
        writeText("narrow.csv", std::string(kHeader) +
                                    "Даль,57.60,11.70,8,30,30,35,-80,Близь,57.72,12.10,8,30,30,35,-80,0,H,99.99,16\n");
        TNetworkWindow& window = openNetwork("narrow.csv");
        QVERIFY(computeAll(window));
        const std::string& status = window.document().links()[0].status;
        QVERIFY2(status.find("mapZoom") != std::string::npos, status.c_str());
        QVERIFY2(status.find("Загрузите базы") == std::string::npos, status.c_str());
    }

    // A table of a spreadsheet with semicolons and decimal commas keeps its
    // form when a row edited in the window is saved back.
    void aSemicolonTableIsSavedBackWithItsSeparatorAndDecimalComma()
    {
        std::string header = kHeader;
        std::replace(header.begin(), header.end(), ',', ';');
        writeText("semi.csv", header +
                                  "Море;57,60;11,70;8;30;30;35;-80;Город;57,72;11,98;8;30;30;35;-80;0;H;99,99;11\n"
                                  "Юг;57,30;11,90;13;30;20;38;-78;Берег;57,45;11,75;13;30;20;38;-78;0;H;99,9;12\n");
        TNetworkWindow& window = openNetwork("semi.csv");
        TInputData input = *window.document().links()[1].input;
        input.antennaHeightM[1] = 22.5;
        window.replaceLink(1, input, std::nullopt, {});
        QVERIFY(window.saveClick());
        QCOMPARE(readText("semi.csv"),
                 header + "Море;57,60;11,70;8;30;30;35;-80;Город;57,72;11,98;8;30;30;35;-80;0;H;99,99;11\n"
                          "Юг;57,30;11,90;13;30;22,5;38;-78;Берег;57,45;11,75;13;30;20;38;-78;0;H;99,9;12\n");
        QCOMPARE(TNetworkDocument::open("semi.csv").links()[1].input->antennaHeightM[1], 22.5);
    }

    // A table one row longer than the window holds is refused, naming the
    // command that computes it; nothing is opened.
    void aTableLongerThanTheWindowHoldsIsRefusedWithTheBatchCommand()
    {
        std::string text = kHeader;
        const std::string row = "А,57.60,11.70,8,30,30,35,-80,Б,57.72,11.98,8,30,30,35,-80,0,H,99.99,11\n";
        text.reserve(text.size() + row.size() * (kNetworkWindowRows + 1));
        for (std::size_t k = 0; k <= kNetworkWindowRows; ++k)
            text += row;
        writeText("long.csv", text);
        dialogs_->queueAnswer(QStringLiteral("long.csv"));
        menuItem(*form_, "MenuItemOpenNetwork").trigger();
        QVERIFY(form_->networkWindow() == nullptr);
        const QStringList errors = dialogs_->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("long.csv") && errors[0].contains("100000") && errors[0].contains("tav-calc batch"),
                 qPrintable(errors[0]));
    }

    // The map opens on the whole network at the closest zoom that holds it.
    void theMapOpensZoomedToTheWholeNetwork()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        TMapView& map = window.map();
        const QRectF view = QRectF(map.rect());
        const auto allInView = [&] {
            for (const TNetworkLink& link : window.document().links())
                if (link.input)
                    for (std::size_t s : {1, 2})
                        if (!view.contains(map.latLonToPixel(link.input->latitude[s], link.input->longitude[s])))
                            return false;
            return true;
        };
        QVERIFY(map.width() > 300);
        QVERIFY(allInView());
        const int zoom = map.zoom();
        map.setZoom(zoom + 1);
        QVERIFY2(!allInView(), qPrintable(QStringLiteral("zoom %1 of %2 px").arg(zoom).arg(map.width())));
    }

    // Long texts: one line in the cell, whole and wrapped in the tooltip; the
    // columns wide enough for their header and sort arrow.
    void statusCellsShowTheirWholeTextInATooltip()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        auto& table = widget<QTableView>(window, "NetworkTable");
        const QModelIndex status = table.model()->index(3, int(TNetworkColumn::status));
        const QString tip = table.model()->data(status, Qt::ToolTipRole).toString();
        QVERIFY2(tip.startsWith("<p>") && tip.contains(QString::fromStdString(window.document().links()[3].status).toHtmlEscaped()),
                 qPrintable(tip));
        QVERIFY(!table.wordWrap());
        const QHeaderView& header = *table.horizontalHeader();
        for (int c = 0; c + 1 < header.count(); ++c) {
            const QString title = table.model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(header.sectionSize(c) >= header.fontMetrics().horizontalAdvance(title) + 12, qPrintable(title));
        }
    }

    // Save and export dialogs open in the table's folder; a name typed
    // without its extension gets it, and the window says where it wrote.
    void exportsStartBesideTheTableAndSayWhereTheyWrote()
    {
        QDir().mkpath("nets");
        writeText("nets/area.csv", std::string(kHeader) + kRows);
        TNetworkWindow& window = openNetwork("nets/area.csv");
        const struct {
            const char* item;
            const char* proposed;
            const char* typed;
            const char* written;
        } cases[] = {
            {"NetworkExportGeoJson", "nets/area.geojson", "nets/a", "nets/a.geojson"},
            {"NetworkExportKml", "nets/area.kml", "nets/b", "nets/b.kml"},
            {"NetworkExportKmz", "nets/area.kmz", "nets/c.KMZ", "nets/c.KMZ"},
            {"NetworkExportCsv", "nets/area_results.csv", "nets/d", "nets/d.csv"},
            {"NetworkReport", "nets/area.html", "nets/e", "nets/e.html"},
            {"NetworkSaveAs", "nets/area.csv", "nets/f", "nets/f.csv"},
        };
        for (const auto& c : cases) {
            dialogs_->clearShown();
            dialogs_->queueAnswer(QString::fromUtf8(c.typed));
            menuItem(window, c.item).trigger();
            QCOMPARE(dialogs_->shown().front().detail, QString::fromUtf8(c.proposed));
            QVERIFY2(QFileInfo::exists(c.written), c.written);
            if (std::string(c.item) == "NetworkSaveAs")
                continue;
            const QStringList told = dialogs_->texts(TDialogKind::information);
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(QFileInfo(c.written).absoluteFilePath()), qPrintable(told[0]));
        }
        QCOMPARE(window.document().file(), std::filesystem::path("nets/f.csv"));
    }

    // The offscreen screen is 800 x 600: smaller than the window's own size.
    void theWindowFitsTheScreenItOpensOn()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(window.width() <= screen.width() && window.height() < screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
    }

    void tableAndMapSelectTogetherAndTheFilterKeepsWeakLinks()
    {
        TNetworkWindow& window = openNetwork("links.csv");
        QVERIFY(computeAll(window));
        auto& table = widget<QTableView>(window, "NetworkTable");

        window.selectLink(2);
        QCOMPARE(window.map().overlayCount(kNetworkSelectionGroup), 1);
        const TInputData& third = *window.document().links()[2].input;
        const QPointF middle = (window.map().latLonToPixel(third.latitude[1], third.longitude[1]) +
                                window.map().latLonToPixel(third.latitude[2], third.longitude[2])) / 2;
        window.selectLink(0);
        window.mapClick(Qt::LeftButton, int(middle.x()), int(middle.y()));
        QVERIFY(window.selectedLink() == std::optional<std::size_t>(2));

        double weakest = 1e9;
        for (const TNetworkLink& link : window.document().links())
            if (link.computed())
                weakest = std::min(weakest, *link.worseMarginDb());
        widget<QDoubleSpinBox>(window, "NetworkFilterValue").setValue(weakest + 0.05);
        checkBox(window, "NetworkFilterBox").setChecked(true);
        QCOMPARE(table.model()->rowCount(), 2);  // the weakest link and the refused row
        // The map shows what the table shows: one line, its two sites, the legend.
        QCOMPARE(window.map().overlayCount(kNetworkOverlayGroup), 1 + 2 + 1);
        window.mapClick(Qt::LeftButton, int(middle.x()), int(middle.y()));
        QVERIFY(window.selectedLink() != std::optional<std::size_t>(2) ||
                *window.document().links()[2].worseMarginDb() == weakest);
        checkBox(window, "NetworkFilterBox").setChecked(false);
        QCOMPARE(table.model()->rowCount(), 5);
        QCOMPARE(window.map().overlayCount(kNetworkOverlayGroup), 4 + 7 + 1);

        table.sortByColumn(int(TNetworkColumn::margin12), Qt::AscendingOrder);
        double previous = -1e9;
        for (int r = 0; r < 5; ++r) {
            const double key = table.model()->data(table.model()->index(r, int(TNetworkColumn::margin12)), kSortRole).toDouble();
            QVERIFY(key >= previous);
            previous = key;
        }
    }
};

QTEST_MAIN(TNetworkWindowTest)
#include "network_window_test.moc"

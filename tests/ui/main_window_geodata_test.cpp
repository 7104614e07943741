// GeoData in the main window: "Инструменты → Построить GeoData…" builds a
// folder from the real tile (its SRTM3 archive and its land cover as an
// ASCII grid), makes it the GeoData folder, and the link calculated on it is
// the link of the hand-made shared folder; a folder whose terrain has no land
// cover says so once on "Загрузить базы", naming the tile.
// "Инструменты → Загрузить данные для области…" starts from the map's area;
// the fetched folder (from a test server with no tile: sea) becomes the
// GeoData folder, and the report made on it lists the data's sources.

#include "main_window_fixture.h"

#include "ascii_grid.h"
#include "terrain/tiles.h"
#include "geodata/http_server_fixture.h"
#include "ui/dialogs/fetch_dialog.h"
#include "ui/dialogs/geodata_dialog.h"
#include "ui/window/data_warning_line.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

TMapEdges loadedArea(const THeightMap& map) { return {map.north, map.south, map.east, map.west}; }

// The land cover of the real tile as the program reads it, one class per 3" sample.
void writeRealCoverGrid(const QString& path)
{
    const TCoverTile codes = loadCoverTile(kSharedGeoData.toStdString(), "N57E011");
    writeAsciiGrid(path, 58, 11, 1201, 1.0 / 1200, [&codes](int col, int row) { return codes(row, col); });
}

// The user's steps in the dialog: the real terrain tile, the cover grid in
// TAV's own codes, the folder "Built", build, and use the folder.
void buildAndUse(TScriptedDialogService& dialogs, QDialog& shown)
{
    auto& dialog = static_cast<TGeoDataDialog&>(shown);
    dialogs.queueAnswer(kSharedGeoData + "SRTM3/N57E011.hgt.zip");
    dialog.addTerrainClick();
    dialogs.queueAnswer("cover.asc");
    dialog.addCoverClick();
    widget<QComboBox>(dialog, "classTable").setCurrentText("Коды TAV 0–15");
    dialogs.queueAnswer(QDir::current().filePath("Built"));
    dialog.chooseFolderClick();
    dialog.buildClick();
    QVERIFY(QTest::qWaitFor([&] { return button(dialog, "useFolderButton").isEnabled(); }, 120000));
    dialog.useFolderClick();
}

void loadBases(TForm1& form)
{
    QTest::mouseClick(&button(form, "Button1"), Qt::LeftButton);
    QVERIFY(waitForCommand(form));
}

}  // namespace

class TUnit1GeoDataTest : public QObject {
    Q_OBJECT

private slots:
    void fetchedFolderBecomesTheGeoDataFolderAndTheReportNamesTheSources()
    {
        const TWorkFolder work;
        work.configure(realTileLink());
        THttpTestServer server;
        server.serve("/tileList.txt", "Copernicus_DSM_COG_10_N01_00_E001_00_DEM\n");  // the area is sea
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        int mapTiles = 0;
        dialogs.queueModalAction([&](QDialog& shown) {
            auto& fetcher = static_cast<TFetchDialog&>(shown);
            mapTiles = widget<QListWidget>(fetcher, "tileList").count();
            fetcher.useMirror(server.baseUrl(), server.baseUrl());
            widget<QLineEdit>(fetcher, "boundsEdit").setText("57.9,57.1,11.9,11.1");
            widget<QLineEdit>(fetcher, "outFolder").setText(QDir::current().filePath("Fetched"));
            fetcher.fetchClick();
            QVERIFY(QTest::qWaitFor([&] { return button(fetcher, "useFolderButton").isEnabled(); }, 60000));
            fetcher.useFolderClick();
        });
        menuItem(form, "MenuItemFetchGeoData").trigger();
        QVERIFY2(mapTiles > 0, "the map's area lists its tiles");
        const std::string fetched = QDir::current().filePath("Fetched/").toStdString();
        QCOMPARE(form.session().geoDataPath(), fetched);
        QCOMPARE(readGeoDataConfig(), std::optional<std::string>(fetched));

        dialogs.queueAnswer(QDir::current().filePath("report"));
        menuItem(form, "MenuItem14").trigger();
        QFile page("report.htm");
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        for (const char* part : {"Источники данных", "Copernicus DEM GLO-30", "ESA WorldCover", "© ITU"})
            QVERIFY2(text.contains(part), part);
    }

    void builtFolderBecomesTheGeoDataFolderAndGivesTheSharedFoldersLink()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        const TWorkFolder work;
        work.configure(realTileLink());
        writeRealCoverGrid("cover.asc");
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        dialogs.queueModalAction([&dialogs](QDialog& shown) { buildAndUse(dialogs, shown); });
        menuItem(form, "MenuItemBuildGeoData").trigger();

        const std::string built = QDir::current().filePath("Built/").toStdString();
        QCOMPARE(form.session().geoDataPath(), built);
        QCOMPARE(readGeoDataConfig(), std::optional<std::string>(built));
        loadBases(form);
        QTest::mouseClick(&button(form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(form));
        QCOMPARE(dialogs.texts(TDialogKind::error), QStringList());
        // The view reaches east into N57E012, which neither folder has; the
        // path does not: the line under the input panel says so, no box.
        QVERIFY(dialogs.texts(TDialogKind::information).isEmpty());
        QVERIFY(dialogs.texts(TDialogKind::warning).isEmpty());
        const auto& line = widget<TDataWarningLine>(form, "DataWarningLine");
        QVERIFY(line.isVisible());
        QVERIFY2(line.text().startsWith("Нет рельефа (папка SRTM3) для плиток: N57E012."), qPrintable(line.text()));

        TLinkSession handMade(kSharedGeoData.toStdString());
        handMade.inputData() = form.session().inputData();
        handMade.hgtMap(loadedArea(form.session().heightMap()));
        const TCalcOutput expected = handMade.calculate({});
        QCOMPARE(expected.trace.panelTexts.size(), std::size_t{29});
        for (const auto& [name, text] : expected.trace.panelTexts)
            QCOMPARE(label(form, name.c_str()).text(), QString::fromStdString(text));
    }

    void terrainWithoutLandCoverIsNamedOnLoad()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        const TWorkFolder work;
        for (const char* part : {"SRTM3", "ITU"})
            QFile::link(kSharedGeoData + part, QStringLiteral("GeoData/") + part);
        work.configure(realTileLink());
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.show();
        loadBases(form);
        QVERIFY(dialogs.texts(TDialogKind::information).isEmpty());
        const auto& line = widget<TDataWarningLine>(form, "DataWarningLine");
        QVERIFY(line.isVisible());
        const QString warning = line.wholeText();
        for (const char* part : {"N57E011", "водой", "Построить GeoData"})
            QVERIFY2(warning.contains(part), qPrintable(warning));
        QVERIFY(button(form, "Button2").isEnabled());
    }
};

QTEST_MAIN(TUnit1GeoDataTest)
#include "main_window_geodata_test.moc"

// "Файл → Экспорт" of the main window on the real tile of the shared GeoData
// folder: the items wait for something to export, the save dialog proposes a
// name made of the station names, each file holds the link and zone the window
// shows (read back through GDAL), a name typed without the extension gets it,
// and a failed export says why and leaves no file.

#include "main_window_fixture.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QRegularExpression>
#include <QTextStream>

#include <array>
#include <cmath>
#include <memory>

namespace {

struct TGdalCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using TOpenedDataset = std::unique_ptr<GDALDataset, TGdalCloser>;

TOpenedDataset openWithGdal(const QString& path, unsigned kind)
{
    GDALAllRegister();
    return TOpenedDataset(GDALDataset::Open(path.toUtf8().constData(), kind | GDAL_OF_READONLY));
}

struct TItem {
    const char* objectName;
    const char* proposedName;
    const char* filter;
    bool coverage;
};

const std::array<TItem, 5> kItems{{
    {"MenuItemExportTif", "Море-Город_зоны.tif", "GeoTIFF|*.tif", true},
    {"MenuItemExportKmz", "Море-Город_зоны.kmz", "KMZ|*.kmz", true},
    {"MenuItemExportGeoJson", "Море-Город.geojson", "GeoJSON|*.geojson", false},
    {"MenuItemExportKml", "Море-Город.kml", "KML|*.kml", false},
    {"MenuItemExportCsv", "Море-Город_профиль.csv", "CSV|*.csv", false},
}};

QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TUnit1ExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

    // Which items are enabled, in the order of kItems.
    QList<bool> enabledItems() const
    {
        QList<bool> enabled;
        for (const TItem& item : kItems)
            enabled << menuItem(*form, item.objectName).isEnabled();
        return enabled;
    }

    void load()
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QVERIFY(button(*form, "Button2").isEnabled());
    }

    // Calculates with or without the zone of station 1; every item is disabled
    // while the command runs.
    void calculate(bool zone1)
    {
        checkBox(*form, "CheckBox1").setChecked(false);
        checkBox(*form, "CheckBox2").setChecked(zone1);
        checkBox(*form, "CheckBox3").setChecked(false);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(form->commandRunning());
        QCOMPARE(enabledItems(), QList<bool>(kItems.size(), false));
        QVERIFY(waitForCommand(*form));
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
    }

    // Triggers an item, answering its save dialog with `answer` (a name in the
    // working folder); returns the error boxes it showed.
    QStringList exportAs(const char* objectName, const QString& answer)
    {
        dialogs->clearShown();
        dialogs->queueAnswer(work->path() + "/" + answer);
        menuItem(*form, objectName).trigger();
        return dialogs->texts(TDialogKind::error);
    }

private slots:
    void initTestCase()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work, dialogs, form));
        load();
    }

    void cleanupTestCase()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void itemsWaitForSomethingToExport()
    {
        QCOMPARE(enabledItems(), QList<bool>(kItems.size(), false));
        calculate(false);
        QCOMPARE(enabledItems(), (QList<bool>{false, false, true, true, true}));
        calculate(true);
        QCOMPARE(enabledItems(), QList<bool>(kItems.size(), true));

        QTest::mouseClick(&button(*form, "Button4"), Qt::LeftButton);  // "Очистить всё"
        QCOMPARE(enabledItems(), QList<bool>(kItems.size(), false));
        load();
        calculate(true);
    }

    void theSaveDialogProposesTheStationNames()
    {
        for (const TItem& item : kItems) {
            dialogs->clearShown();
            dialogs->queueAnswer(std::nullopt);
            menuItem(*form, item.objectName).trigger();
            const std::vector<TShownDialog>& shown = dialogs->shown();
            QCOMPARE(shown.size(), std::size_t{1});
            QCOMPARE(shown[0].kind, TDialogKind::saveFile);
            QCOMPARE(shown[0].text, QString(item.filter));
            QCOMPARE(shown[0].detail, QString(item.proposedName));
        }
        QCOMPARE(fileNames(work->path()).filter("Море"), QStringList());
    }

    // The coverage of the zone shown: every node of band 1 is the window's
    // margin, band 2 (no zone of station 2) is all no-data.
    void theGeoTiffHoldsTheZoneShown()
    {
        QCOMPARE(exportAs("MenuItemExportTif", "zones.tif"), QStringList());
        const TOpenedDataset tif = openWithGdal(work->path() + "/zones.tif", GDAL_OF_RASTER);
        QVERIFY(tif);
        const TZoneGrid& grid = form->session().zoneGrid();
        QCOMPARE(tif->GetRasterXSize(), grid.side);
        const std::size_t cells = grid.margin1.values().size();
        std::vector<float> band1(cells), band2(cells);
        for (auto [band, values] : {std::pair{1, &band1}, std::pair{2, &band2}})
            QCOMPARE(tif->GetRasterBand(band)->RasterIO(GF_Read, 0, 0, grid.side, grid.side, values->data(),
                                                        grid.side, grid.side, GDT_Float32, 0, 0),
                     CE_None);
        for (std::size_t k = 0; k < cells; ++k) {
            QCOMPARE(band1[k], static_cast<float>(grid.margin1.values()[k]));
            QVERIFY(std::isnan(band2[k]));
        }
    }

    void theKmzHoldsOnlyTheZoneShown()
    {
        QCOMPARE(exportAs("MenuItemExportKmz", "zones.kmz"), QStringList());
        const QString kmz = "/vsizip/" + work->path() + "/zones.kmz/";
        const TOpenedDataset zone1 = openWithGdal(kmz + "zone1.png", GDAL_OF_RASTER);
        QVERIFY(zone1);
        QCOMPARE(zone1->GetRasterXSize(), form->session().zoneGrid().side);
        QVERIFY(!openWithGdal(kmz + "zone2.png", GDAL_OF_RASTER));
        QVERIFY(openWithGdal(kmz + "doc.kml", GDAL_OF_VECTOR));
    }

    void theGeoJsonHoldsTheLinkShown()
    {
        QCOMPARE(exportAs("MenuItemExportGeoJson", "link.geojson"), QStringList());
        const TOpenedDataset geoJson = openWithGdal(work->path() + "/link.geojson", GDAL_OF_VECTOR);
        QVERIFY(geoJson);
        OGRLayer& layer = *geoJson->GetLayer(0);
        QCOMPARE(layer.GetFeatureCount(), GIntBig{3});
        layer.ResetReading();
        const std::unique_ptr<OGRFeature> station1(layer.GetNextFeature());
        const std::unique_ptr<OGRFeature> station2(layer.GetNextFeature());
        const TInputData& input = form->session().inputData();
        QCOMPARE(station1->GetGeometryRef()->toPoint()->getY(), input.latitude[1]);
        QCOMPARE(station2->GetFieldAsString("name"), "Город");
        QCOMPARE(station2->GetGeometryRef()->toPoint()->getX(), input.longitude[2]);
        QCOMPARE(station2->GetFieldAsDouble("pathLengthKm"), form->session().linkResults().pathLengthKm);
        QCOMPARE(station2->GetFieldAsDouble("marginDb21"), form->session().linkResults().marginDb[2]);
    }

    void theCsvHasARowPerProfilePoint()
    {
        QCOMPARE(exportAs("MenuItemExportCsv", "profile.csv"), QStringList());
        QFile csv(work->path() + "/profile.csv");
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QTextStream(&csv).readAll().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(std::size_t(lines.size()), form->session().pathProfile().lat.size() + 1);
        // No binary noise such as 57.699999999999996: at most 15 significant digits.
        for (const QString& line : lines.mid(1))
            for (const QString& value : line.split(',')) {
                QString digits = value;
                digits.remove(QRegularExpression("[eE][-+]?\\d+$")).remove(QRegularExpression("[^0-9]"));
                digits.remove(QRegularExpression("^0+"));
                QVERIFY2(digits.size() <= 15, qPrintable(value));
            }
    }

    void aNameWithoutTheExtensionGetsIt()
    {
        QCOMPARE(exportAs("MenuItemExportKml", "link"), QStringList());
        QVERIFY(QFile::exists(work->path() + "/link.kml"));
        QVERIFY(!QFile::exists(work->path() + "/link"));
    }

    // A folder that is missing and one that is a file: nothing can be created
    // there, and the box names the file and the folder.
    void aFailedExportSaysWhyAndLeavesNoFile()
    {
        const QStringList before = fileNames(work->path());
        for (const QString& answer : {QString("missing/zones.tif"), QString("zones.tif/zones.kmz")}) {
            const QStringList errors = exportAs(answer.endsWith(".tif") ? "MenuItemExportTif" : "MenuItemExportKmz",
                                                answer);
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].contains(answer), qPrintable(errors[0]));
            QVERIFY2(errors[0].contains("не удалось создать временную папку в"), qPrintable(errors[0]));
        }
        QCOMPARE(fileNames(work->path()), before);
    }

    // A finished export names the file it wrote; the next save dialog, of an
    // export or of the report, starts in that folder.
    void aFinishedExportSaysWhereAndTheNextDialogStartsThere()
    {
        QDir(work->path()).mkdir("out");
        QCOMPARE(exportAs("MenuItemExportGeoJson", "out/link.geojson"), QStringList());
        QCOMPARE(dialogs->texts(TDialogKind::information),
                 QStringList{"Экспорт записан в файл «" + work->path() + "/out/link.geojson»."});
        dialogs->clearShown();
        dialogs->queueAnswer(std::nullopt);
        menuItem(*form, "MenuItemExportCsv").trigger();
        dialogs->queueAnswer(std::nullopt);
        menuItem(*form, "MenuItem14").trigger();
        const std::vector<TShownDialog>& shown = dialogs->shown();
        QCOMPARE(shown.size(), std::size_t{2});
        QCOMPARE(shown[0].detail, work->path() + "/out/Море-Город_профиль.csv");
        QVERIFY2(shown[1].detail.startsWith(work->path() + "/out/TAV_Море-Город_"), qPrintable(shown[1].detail));
    }
};

QTEST_MAIN(TUnit1ExportTest)
#include "main_window_export_test.moc"

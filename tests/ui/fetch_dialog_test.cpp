// The "Загрузить данные для области" dialog: it lists the tiles of the map's
// area and of typed bounds, asks before more than 16 tiles (and fetches
// nothing when told no), and fetches from a server on 127.0.0.1 (which has
// no tile: open sea throughout) a complete folder that it offers as the
// GeoData folder, with the attribution lines and the ITU maps.

#include "geodata/http_server_fixture.h"
#include "io/data_attribution.h"
#include "ui/dialogs/fetch_dialog.h"
#include "ui/window/scripted_dialog_service.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

void click(QDialog& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

QStringList tilesOf(const QDialog& dialog)
{
    QStringList names;
    const auto* list = dialog.findChild<QListWidget*>("tileList");
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

}  // namespace

class TFetchDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void listsTheTilesOfTheMapAreaAndOfTypedBounds()
    {
        TScriptedDialogService dialogs;
        TFetchDialog dialog(dialogs, {58.2, 57.5, 12.1, 11.5});
        QCOMPARE(tilesOf(dialog), (QStringList{"N57E011", "N57E012", "N58E011", "N58E012"}));
        dialog.findChild<QLineEdit*>("boundsEdit")->setText("57.9,57.1,11.9,11.1");
        QCOMPARE(tilesOf(dialog), QStringList{"N57E011"});
        dialog.findChild<QLineEdit*>("boundsEdit")->setText("57,58,11,12");
        QVERIFY(tilesOf(dialog).isEmpty());
        QVERIFY(dialog.findChild<QLabel*>("statusLabel")->text().contains("север должен быть больше юга"));
    }

    void asksBeforeMoreThanSixteenTilesAndFetchesNothingWhenToldNo()
    {
        TScriptedDialogService dialogs;
        TFetchDialog dialog(dialogs, {60, 55, 15, 10});
        dialog.findChild<QLineEdit*>("outFolder")->setText(folder.filePath("Many"));
        dialogs.queueAnswer(std::nullopt);
        click(dialog, "fetchButton");
        const QStringList questions = dialogs.texts(TDialogKind::question);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.front().contains("36 плиток"), qPrintable(questions.front()));
        QVERIFY(!QDir(folder.filePath("Many")).exists());
        QVERIFY(dialog.findChild<QPushButton*>("fetchButton")->isEnabled());
    }

    void fetchesASeaAreaAndOffersTheFolder()
    {
        THttpTestServer server;  // has no source file, and its tile list lists none of the area: sea
        server.serve("/tileList.txt", "Copernicus_DSM_COG_10_N01_00_E001_00_DEM\n");
        TScriptedDialogService dialogs;
        TFetchDialog dialog(dialogs, {57.9, 57.1, 11.9, 10.1});
        dialog.useMirror(server.baseUrl(), server.baseUrl());
        dialog.show();
        dialogs.queueAnswer(folder.filePath("Sea"));
        click(dialog, "chooseFolderButton");
        click(dialog, "fetchButton");
        auto* use = dialog.findChild<QPushButton*>("useFolderButton");
        QTRY_VERIFY_WITH_TIMEOUT(use->isEnabled(), 60000);
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
        QVERIFY(dialogs.texts(TDialogKind::question).isEmpty());
        QVERIFY2(tilesOf(dialog).front().startsWith("N57E010: рельеф — море"), qPrintable(tilesOf(dialog).front()));
        for (const char* file : {"SRTM3/N57E010.hgt.zip", "LCV/N57E011.lcv.zip", "ITU/h0.txt", "ATTRIBUTION.txt"})
            QVERIFY2(QFile::exists(folder.filePath("Sea/") + file), file);
        QCOMPARE(readDataAttribution(folder.filePath("Sea").toStdString()).size(), std::size_t{3});
        click(dialog, "useFolderButton");
        QCOMPARE(dialog.folderToUse().value_or(""), folder.filePath("Sea/").toStdString());
    }
};

QTEST_MAIN(TFetchDialogTest)
#include "fetch_dialog_test.moc"

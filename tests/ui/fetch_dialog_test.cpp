// The "Загрузить данные для области" dialog: it lists the tiles of the map's
// area and of typed bounds, asks before more than 16 tiles (and fetches
// nothing when told no), and fetches from a server on 127.0.0.1 (which has
// no tile: open sea throughout) a complete folder that it offers as the
// GeoData folder, with the attribution lines and the ITU maps. Its mirror
// fields are remembered in fetch.cfg and refuse what is not an HTTP(S)
// address. Against a server that accepts and never answers it says which
// server it connects to, and «Стоп» ends the fetch at once, reported as
// stopped (regression test: the dialog showed nothing and «Стоп» waited for
// the server's deadline).

#include "geodata/http_server_fixture.h"
#include "io/data_attribution.h"
#include "io/fetch_mirror_config.h"
#include "ui/dialogs/fetch_dialog.h"
#include "ui/window/scripted_dialog_service.h"

#include <QDir>
#include <QElapsedTimer>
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

    static QLabel& status(const QDialog& dialog) { return *dialog.findChild<QLabel*>("statusLabel"); }
    static QLineEdit& edit(const QDialog& dialog, const char* name) { return *dialog.findChild<QLineEdit*>(name); }

private slots:
    // fetch.cfg is read and written in the working folder.
    void initTestCase() { QVERIFY(QDir::setCurrent(folder.path())); }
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

    void aSilentServerIsNamedWhileConnectingAndStopEndsTheFetchAtOnce()
    {
        THttpTestServer server(THttpTestServer::TMode::Silent);
        TScriptedDialogService dialogs;
        TFetchDialog dialog(dialogs, {57.9, 57.1, 11.9, 11.1});
        dialog.useMirror(server.baseUrl(), server.baseUrl());
        edit(dialog, "outFolder").setText(folder.filePath("Silent"));
        dialog.show();
        click(dialog, "fetchButton");
        const QString connecting = "Соединение с " + QString::fromStdString(server.baseUrl()) + "…";
        QCOMPARE(status(dialog).text(), connecting);
        QTest::qWait(2000);
        QCOMPARE(status(dialog).text(), connecting);
        auto* fetch = dialog.findChild<QPushButton*>("fetchButton");
        QVERIFY(!fetch->isEnabled());

        // Without the stop the fetch would wait 20 s for the server's silence
        // to count as a time-out; the bound here only tells the two apart.
        QElapsedTimer sinceStop;
        sinceStop.start();
        click(dialog, "stopButton");
        QTRY_VERIFY_WITH_TIMEOUT(fetch->isEnabled(), 5000);
        qInfo("the fetch ended %lld ms after «Стоп»", static_cast<long long>(sinceStop.elapsed()));
        QVERIFY2(status(dialog).text().startsWith("Загрузка остановлена: готово плиток 0 из 1"),
                 qPrintable(status(dialog).text()));
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
        QVERIFY(!dialog.findChild<QPushButton*>("useFolderButton")->isEnabled());
    }

    void mirrorsAreRememberedAndAnAddressThatIsNotHttpIsRefused()
    {
        THttpTestServer server(THttpTestServer::TMode::Silent);
        {
            TScriptedDialogService dialogs;
            TFetchDialog dialog(dialogs, {57.9, 57.1, 11.9, 11.1});
            edit(dialog, "outFolder").setText(folder.filePath("Mirrors"));
            edit(dialog, "demMirrorEdit").setText("ftp://mirror.lan/dem");
            click(dialog, "fetchButton");
            const QStringList errors = dialogs.texts(TDialogKind::error);
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].startsWith("Зеркало рельефа: «ftp://mirror.lan/dem» — не адрес HTTP(S)"), qPrintable(errors[0]));
            QVERIFY(!QDir(folder.filePath("Mirrors")).exists());

            const std::string dem = server.baseUrl() + "/dem";
            edit(dialog, "demMirrorEdit").setText(QString::fromStdString(dem));
            edit(dialog, "landCoverMirrorEdit").setText("  ");
            click(dialog, "fetchButton");
            click(dialog, "stopButton");
            QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>("fetchButton")->isEnabled(), 5000);
            QCOMPARE(readFetchMirrorConfig(), (TFetchMirrors{dem, ""}));
        }
        TScriptedDialogService dialogs;
        TFetchDialog reopened(dialogs, {57.9, 57.1, 11.9, 11.1});
        QCOMPARE(edit(reopened, "demMirrorEdit").text(), QString::fromStdString(server.baseUrl() + "/dem"));
        QVERIFY(edit(reopened, "landCoverMirrorEdit").text().isEmpty());
    }
};

QTEST_MAIN(TFetchDialogTest)
#include "fetch_dialog_test.moc"

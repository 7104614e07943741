// The "Построить GeoData" dialog: a build from an SRTM tile and a WorldCover
// style grid gives a complete folder off the GUI thread and offers it as the
// GeoData folder (the dialog's picture is left as geodata_dialog.png);
// "Остановить" ends the build after the tile under way and offers nothing; a
// terrain with voids has their share named in the summary; a
// file that is not a raster is refused with its name and leaves no tile behind.

#include "ascii_grid.h"
#include "geodata/single_file_zip.h"
#include "ui/dialogs/geodata_dialog.h"
#include "ui/window/scripted_dialog_service.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <vector>

namespace {

// An SRTM3 tile of 150 m throughout, zipped as downloaded; the first
// `voidRows` rows void (-32768).
void writeFlatSrtmTile(const QString& folder, const QString& name, std::size_t voidRows = 0)
{
    std::vector<std::uint8_t> bytes(2 * 1201 * 1201);
    for (std::size_t k = 1; k < bytes.size(); k += 2)
        bytes[k] = 150;
    for (std::size_t k = 0; k < 2 * 1201 * voidRows; k += 2) {
        bytes[k] = 0x80;
        bytes[k + 1] = 0;
    }
    writeSingleFileZip((folder + "/" + name + ".hgt.zip").toStdString(), (name + ".hgt").toStdString(), bytes);
}

void click(QDialog& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

QString statusOf(const QDialog& dialog) { return dialog.findChild<QLabel*>("statusLabel")->text(); }

}  // namespace

class TGeoDataDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

    void addTerrain(TScriptedDialogService& dialogs, TGeoDataDialog& dialog, const QString& file)
    {
        dialogs.queueAnswer(path(file));
        click(dialog, "addTerrainButton");
    }

private slots:
    void buildsAFolderAndOffersItAsTheGeoDataFolder()
    {
        writeFlatSrtmTile(folder.path(), "N55E037");
        // 30" pixels of class 40 (cropland in WorldCover) over N55E037.
        const double cell = 1.0 / 120;
        writeAsciiGrid(path("cover.asc"), 56 - cell / 2, 37 + cell / 2, 120, cell, [](int, int) { return 40; });
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        dialog.show();
        addTerrain(dialogs, dialog, "N55E037.hgt.zip");
        dialogs.queueAnswer(path("cover.asc"));
        click(dialog, "addCoverButton");
        dialogs.queueAnswer(path("GeoData"));
        click(dialog, "chooseFolderButton");
        click(dialog, "buildButton");
        QVERIFY(dialog.findChild<QPushButton*>("stopButton")->isEnabled());
        auto* use = dialog.findChild<QPushButton*>("useFolderButton");
        QTRY_VERIFY_WITH_TIMEOUT(use->isEnabled(), 60000);

        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
        for (const char* file : {"SRTM3/N55E037.hgt.zip", "LCV/N55E037.lcv.zip", "ITU/h0.txt"})
            QVERIFY2(QFile::exists(path("GeoData/") + file), file);
        const QString status = statusOf(dialog);
        QVERIFY2(status.contains("Рельеф: записано плиток 1") && status.contains("Земной покров: записано плиток 1") &&
                     status.contains("Карты МСЭ-R установлены"),
                 qPrintable(status));
        const auto* progress = dialog.findChild<QProgressBar*>("progressBar");
        QCOMPARE(progress->value(), progress->maximum());
        QVERIFY(!dialog.findChild<QPushButton*>("stopButton")->isEnabled());
        QVERIFY(dialog.grab().save("geodata_dialog.png"));  // left in the working folder for a look
        click(dialog, "useFolderButton");
        QCOMPARE(dialog.folderToUse(), std::optional<std::string>(path("GeoData/").toStdString()));
    }

    // Two tiles: the stop asked for while the first is built ends the build
    // after it, with one whole tile and nothing offered.
    void stopEndsTheBuildAfterTheTileUnderWay()
    {
        QDir(folder.path()).mkdir("two");
        for (const char* name : {"N55E037", "N55E038"})
            writeFlatSrtmTile(path("two"), name);
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        addTerrain(dialogs, dialog, "two/N55E037.hgt.zip");
        addTerrain(dialogs, dialog, "two/N55E038.hgt.zip");
        dialog.findChild<QLineEdit*>("outFolder")->setText(path("Stopped"));
        click(dialog, "buildButton");
        click(dialog, "stopButton");
        auto* build = dialog.findChild<QPushButton*>("buildButton");
        QTRY_VERIFY_WITH_TIMEOUT(build->isEnabled(), 60000);

        QVERIFY2(statusOf(dialog).contains("записано плиток 1") && statusOf(dialog).contains("остановлено"),
                 qPrintable(statusOf(dialog)));
        QCOMPARE(QDir(path("Stopped/SRTM3")).entryList(QDir::Files), QStringList{"N55E037.hgt.zip"});
        QVERIFY(!QFile::exists(path("Stopped/ITU")));
        QVERIFY(!dialog.findChild<QPushButton*>("useFolderButton")->isEnabled());
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
    }

    // "Добавить…" takes several files in one choice (a file already listed
    // once); "Убрать" drops the selected ones.
    void addsSeveralFilesAndRemovesTheWrongOne()
    {
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        dialogs.queueAnswer(path("a.tif") + "\n" + path("wrong.txt") + "\n" + path("b.tif"));
        click(dialog, "addTerrainButton");
        dialogs.queueAnswer(path("a.tif"));
        click(dialog, "addTerrainButton");
        auto* list = dialog.findChild<QListWidget*>("terrainList");
        QCOMPARE(list->count(), 3);
        QCOMPARE(dialogs.shown().front().kind, TDialogKind::openFiles);
        list->item(1)->setSelected(true);
        click(dialog, "removeTerrainButton");
        QCOMPARE((QStringList{list->item(0)->text(), list->item(1)->text()}), (QStringList{path("a.tif"), path("b.tif")}));
        click(dialog, "removeCoverButton");  // nothing selected there: nothing happens
        QCOMPARE(list->count(), 2);
    }

    // Terrain alone makes a folder the model reads as water: the build says
    // so with a warning, not an information box.
    void aTerrainOnlyBuildEndsWithAWarning()
    {
        QDir(folder.path()).mkdir("bare");
        writeFlatSrtmTile(path("bare"), "N55E037");
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        addTerrain(dialogs, dialog, "bare/N55E037.hgt.zip");
        dialog.findChild<QLineEdit*>("outFolder")->setText(path("TerrainOnly"));
        click(dialog, "buildButton");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>("useFolderButton")->isEnabled(), 60000);
        const QStringList warnings = dialogs.texts(TDialogKind::warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains("без земного покрова") && warnings[0].contains("водой"), qPrintable(warnings[0]));
        QVERIFY(dialogs.texts(TDialogKind::information).isEmpty());
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
    }

    void aTerrainWithVoidsHasTheirShareNamed()
    {
        QDir(folder.path()).mkdir("voids");
        writeFlatSrtmTile(path("voids"), "N55E037", 600);
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        addTerrain(dialogs, dialog, "voids/N55E037.hgt.zip");
        dialog.findChild<QLineEdit*>("outFolder")->setText(path("WithVoids"));
        click(dialog, "buildButton");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>("useFolderButton")->isEnabled(), 60000);
        const QString status = statusOf(dialog);
        QVERIFY2(status.contains("N55E037: пустоты (нет данных) 49."), qPrintable(status));
    }

    // Closing during a build asks; "Нет" keeps the dialog building, "Да"
    // stops the build and closes.
    void closingDuringABuildAsksFirst()
    {
        QDir(folder.path()).mkdir("pair");
        for (const char* name : {"N55E037", "N55E038"})
            writeFlatSrtmTile(path("pair"), name);
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        dialog.show();
        addTerrain(dialogs, dialog, "pair/N55E037.hgt.zip");
        addTerrain(dialogs, dialog, "pair/N55E038.hgt.zip");
        dialog.findChild<QLineEdit*>("outFolder")->setText(path("Closed"));
        click(dialog, "buildButton");
        dialogs.queueAnswer(std::nullopt);  // "Нет"
        dialog.close();
        QCOMPARE(dialogs.texts(TDialogKind::question).size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.findChild<QPushButton*>("stopButton")->isEnabled());

        dialogs.queueAnswer(QString("yes"));
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>("buildButton")->isEnabled(), 60000);
        QVERIFY(statusOf(dialog).contains("остановлено"));
        QVERIFY(dialogs.texts(TDialogKind::warning).isEmpty());

        dialog.close();  // nothing running: no question
        QCOMPARE(dialogs.texts(TDialogKind::question).size(), 2);
    }

    void asksForTheFolderAndTheFilesFirst()
    {
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        click(dialog, "buildButton");
        dialog.findChild<QLineEdit*>("outFolder")->setText(path("Empty"));
        click(dialog, "buildButton");
        QCOMPARE(dialogs.texts(TDialogKind::error), (QStringList{"Не задана папка GeoData, куда строить.",
                                                                 "Не выбрано ни одного файла рельефа или земного покрова."}));
        QVERIFY(!QFile::exists(path("Empty")));
    }

    void refusesAFileThatIsNotARaster()
    {
        QFile notes(path("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a raster\n");
        notes.close();
        TScriptedDialogService dialogs;
        TGeoDataDialog dialog(dialogs);
        addTerrain(dialogs, dialog, "notes.txt");
        dialog.findChild<QLineEdit*>("outFolder")->setText(path("Refused"));
        click(dialog, "buildButton");
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.texts(TDialogKind::error).size(), 1, 60000);
        QVERIFY2(dialogs.texts(TDialogKind::error).front().contains("notes.txt"),
                 qPrintable(dialogs.texts(TDialogKind::error).front()));
        QVERIFY(!dialog.findChild<QPushButton*>("useFolderButton")->isEnabled());
        QVERIFY(!QFile::exists(path("Refused/SRTM3")));
    }
};

QTEST_MAIN(TGeoDataDialogTest)
#include "geodata_dialog_test.moc"

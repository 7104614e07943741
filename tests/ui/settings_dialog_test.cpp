// The settings dialog: choosing the GeoData folder and saving geoData.cfg.

#include "ui/dialogs/settings_dialog.h"
#include "ui/window/scripted_dialog_service.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives "<missing>" rather than an empty string, so a failed
// comparison tells a missing file from an empty one.
QString fileContent(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return QString::fromUtf8(file.readAll());
}

// Finds the button by its object name and presses it with the mouse, so the click passes through
// the signal connection. The name must exist in the dialog, as the result of the search is not
// checked.
void click(QDialog& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

}  // namespace

// The cases refer to geoData.cfg by its bare name, so the process's current folder is the state
// they share; init() and cleanup() switch it for each case.
class TForm7Test : public QObject {
    Q_OBJECT

    TScriptedDialogService* dialogs = nullptr;
    QTemporaryDir* workFolder = nullptr;
    QString startFolder;

private slots:
    // Each case runs in an empty working folder of its own.
    void init()
    {
        dialogs = new TScriptedDialogService;
        workFolder = new QTemporaryDir;
        QVERIFY(workFolder->isValid());
        // Must be read before the switch below, or cleanup() would have no way back.
        startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workFolder->path()));
    }
    void cleanup()
    {
        // Leaves the folder before it is deleted, since some systems refuse to remove the current
        // folder of a running process.
        QDir::setCurrent(startFolder);
        delete workFolder;
        delete dialogs;
    }

    void chosenFolderGetsTrailingSlash()
    {
        TForm7 form(*dialogs, "");
        dialogs->queueAnswer("/data/GeoData");
        form.Button1Click();
        QCOMPARE(form.geoDataPath(), std::string("/data/GeoData/"));
        QVERIFY(!QFile::exists("geoData.cfg"));  // nothing is written yet
    }

    void cancelledChooserKeepsPath()
    {
        TForm7 form(*dialogs, "/old/GeoData/");
        dialogs->queueAnswer(std::nullopt);
        form.Button1Click();
        QCOMPARE(form.geoDataPath(), std::string("/old/GeoData/"));
        // The chooser was asked once, and it was given the present path to start from.
        QCOMPARE(dialogs->texts(TDialogKind::folder), QStringList{"/old/GeoData/"});
    }

    void saveWritesOneLineAndCloses()
    {
        TForm7 form(*dialogs, "");
        dialogs->queueAnswer("/data/GeoData");
        // The queued folder answers the chooser that Button1 opens; Button2 then saves that choice
        // and closes the dialog.
        dialogs->queueModalAction([](QDialog& dialog) {
            click(dialog, "Button1");
            click(dialog, "Button2");
        });
        QCOMPARE(dialogs->showModal(form), int(QDialog::Accepted));
        QCOMPARE(fileContent("geoData.cfg"), QString("/data/GeoData/\n"));
        QCOMPARE(form.geoDataPath(), std::string("/data/GeoData/"));
    }

    void saveOverwritesOldFile()
    {
        QFile old("geoData.cfg");
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new content, 29 characters against 15, so any leftover tail would show
        // if the file were not cut first.
        old.write("/somewhere/else/\nsecond line\n");
        old.close();
        TForm7 form(*dialogs, "/data/GeoData/");
        form.Button2Click();
        QCOMPARE(fileContent("geoData.cfg"), QString("/data/GeoData/\n"));
    }

    // A working folder that cannot take the file: the error is shown and the
    // dialog stays open with the chosen folder.
    void failedSaveIsReportedAndDialogStaysOpen()
    {
        // A folder bearing the file's name makes opening it for writing fail, whatever rights the
        // test runs with.
        QVERIFY(QDir().mkdir("geoData.cfg"));
        TForm7 form(*dialogs, "/data/GeoData/");
        form.show();
        form.Button2Click();
        QCOMPARE(dialogs->texts(TDialogKind::error).size(), 1);
        QVERIFY(dialogs->texts(TDialogKind::error)[0].contains("geoData.cfg"));
        QVERIFY(form.isVisible());
        QCOMPARE(form.geoDataPath(), std::string("/data/GeoData/"));
    }
};

QTEST_MAIN(TForm7Test)
#include "settings_dialog_test.moc"

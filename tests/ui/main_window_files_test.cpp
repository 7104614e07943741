// The file and tool menus of the main window: opening and saving input-data
// files (a file that ends early changes nothing and says so), the report's
// failure, the obstacles dialog, the calculators, the About box and the manual.

#include "main_window_fixture.h"

#include "io/id_file.h"
#include "ui/dialogs/obstacles_dialog.h"
#include "ui/mapview/map_view.h"

#include <QComboBox>
#include <QDialog>

namespace {

// The record as its file text, so that two records compare field by field.
QByteArray recordText(const TInputData& input)
{
    // Both the save and the read use this one name, so each call overwrites the file of the call
    // before. That is harmless because the bytes are returned by value before the next call
    // starts.
    const std::filesystem::path file = "compare.tmp";
    saveIDFile(file, input);
    QFile read("compare.tmp");
    read.open(QIODevice::ReadOnly);
    return read.readAll();
}

// Puts the object name before each text, so a failed comparison shows which field differs. The
// search goes through nested children, and the order is the same between two calls as long as no
// widget is added or removed.
QStringList fieldTexts(const TForm1& form)
{
    QStringList texts;
    for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
        texts << edit->objectName() + "=" + edit->text();
    return texts;
}

}  // namespace

// Qt Test runs init before and cleanup after every test slot, so each test gets its own folder,
// dialog service and window, and no test depends on what another one left.
class TUnit1FilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    // The window is built on a reference to this service, so the service has to outlive it.
    // Declared before the form, it is also destroyed after it.
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;

private slots:
    // The order matters: the folder is configured before the window is constructed, because the
    // tests expect the window to start with this record already in its session and fields.
    void init()
    {
        work = std::make_unique<TWorkFolder>();
        dialogs = std::make_unique<TScriptedDialogService>();
        TInputData input = applyPreset(presetNamed("СМВ"), TInputData{});
        // Index 1 is row 2 of the obstacles dialog, and the second value is the height. A filled
        // row makes clearing visible: the height goes from 20 to 0.
        input.obstacles[1] = {1, 20, 3, 1};
        input.mapProvider = "OpenStreetMap Standard";
        work->configure(input);
        form = std::make_unique<TForm1>(*dialogs);
    }
    // Takes things down in the reverse of the order in init, the window first, since it still
    // refers to the dialog service.
    void cleanup()
    {
        form.reset();
        dialogs.reset();
        work.reset();
    }

    void aFileThatEndsEarlyChangesNothingAndSaysSo()
    {
        // A different preset from the one in the window, so that a value taken from the cut file
        // would show up in the comparisons below.
        TInputData other = applyPreset(presetNamed("ММВ"), TInputData{});
        saveIDFile("short.dat", other);
        QFile file("short.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Keeps the first 30 lines and ends the last of them with a line break, so the file stops
        // between two values and not inside one.
        file.write(lines.mid(0, 30).join('\n') + '\n');
        file.close();

        // The record and the visible fields are captured separately, because a half-done load
        // could alter one and leave the other as it was.
        const QByteArray before = recordText(form->session().inputData());
        const QStringList fieldsBefore = fieldTexts(*form);
        // The answer must be queued before the trigger: trigger() runs the handler at once, and
        // the handler asks for the file name before it returns.
        dialogs->queueAnswer(work->path() + "/short.dat");
        menuItem(*form, "MenuItem12").trigger();
        const QStringList errors = dialogs->texts(TDialogKind::error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("short.dat"), qPrintable(errors[0]));
        QCOMPARE(recordText(form->session().inputData()), before);  // the obstacles too
        QCOMPARE(fieldTexts(*form), fieldsBefore);
    }

    void openingAFileFillsTheFieldsButKeepsTheMapProvider()
    {
        TInputData other = applyPreset(presetNamed("ММВ"), TInputData{});
        // Differs from the provider set in init, so the checks below can tell the two apart: the
        // record takes the file's provider while the map goes on showing its own.
        other.mapProvider = "Google Satellite";
        other.obstacles[0] = {2, 15, 2.5, 1};
        saveIDFile("ID/mmv.dat", other);
        // Checked beforehand so that the load has something to undo; it must end up both unchecked
        // and disabled.
        checkBox(*form, "CheckBox2").setChecked(true);
        dialogs->queueAnswer(work->path() + "/ID/mmv.dat");
        menuItem(*form, "MenuItem12").trigger();
        QCOMPARE(dialogs->shown().front().kind, TDialogKind::openFile);
        QCOMPARE(dialogs->shown().front().text, QString("dat|*.dat"));
        QCOMPARE(dialogs->shown().front().detail, QString("ID"));
        const TInputData& input = form->session().inputData();
        QCOMPARE(field(*form, "Edit39").text(), QString("42"));
        QCOMPARE(field(*form, "Edit8").text(), QString("54.879859"));
        QCOMPARE(input.obstacles[0].heightM, 15.0);
        QCOMPARE(input.mapProvider, std::string("Google Satellite"));
        const auto& map = widget<TMapView>(*form, "MapView1");
        QCOMPARE(map.providerName(), QString("OpenStreetMap Standard"));
        QCOMPARE(map.zoom(), 13);
        QVERIFY(!checkBox(*form, "CheckBox2").isChecked());
        QVERIFY(!checkBox(*form, "CheckBox2").isEnabled());
    }

    void cancellingTheOpenDialogClearsOnlyTheObstacles()
    {
        // A copy and not a reference, because the trigger below changes the session's record.
        const TInputData before = form->session().inputData();
        dialogs->queueAnswer(std::nullopt);
        menuItem(*form, "MenuItem12").trigger();
        TInputData expected = before;
        expected.obstacles.fill(TObstacle{});
        QCOMPARE(recordText(form->session().inputData()), recordText(expected));
        QVERIFY(dialogs->texts(TDialogKind::information).isEmpty());
    }

    void aFileThatCannotBeOpenedIsDamaged()
    {
        // Unlike a file that ends early, a missing one gives an information message and not an
        // error, and the obstacles are cleared while the fields keep their texts.
        dialogs->queueAnswer(work->path() + "/missing.dat");
        menuItem(*form, "MenuItem12").trigger();
        QCOMPARE(dialogs->texts(TDialogKind::information), QStringList{"Файл поврежден"});
        QCOMPARE(form->session().inputData().obstacles[1].heightM, 0.0);
        QCOMPARE(field(*form, "Edit1").text(), QString("СМВ1"));
    }

    void savingProposesTheNamesAndDateAndWritesTheRecord()
    {
        field(*form, "Edit1").setText("A");
        field(*form, "Edit2").setText("B");
        // setText does not emit editingFinished, so GetID is called to bring the typed names into
        // the session's record before saving.
        form->GetID();
        // The chosen path differs from the proposed one, so reading it back proves that the answer
        // decides where the record goes.
        dialogs->queueAnswer(work->path() + "/ID/sub/saved.dat");
        menuItem(*form, "MenuItem13").trigger();
        const TShownDialog& asked = dialogs->shown().back();
        QCOMPARE(asked.kind, TDialogKind::saveFile);
        QCOMPARE(asked.text, QString("dat|*.dat"));
        // Only the two ends of the name are compared, since the part between them changes with the
        // day.
        QVERIFY2(asked.detail.startsWith("ID/A-B_") && asked.detail.endsWith(".dat"), qPrintable(asked.detail));
        const std::optional<TInputData> saved = readIDFile("ID/sub/saved.dat", TInputData{});
        QVERIFY(saved.has_value());
        QCOMPARE(recordText(*saved), recordText(form->session().inputData()));

        dialogs->queueAnswer(std::nullopt);
        menuItem(*form, "MenuItem13").trigger();
        QVERIFY(dialogs->texts(TDialogKind::error).isEmpty());
    }

    void aReportThatCannotBeWrittenIsReportedAndNotOpened()
    {
        // An ordinary file stands where the report path needs a folder, so "blocker/report" cannot
        // be created whatever rights the user has.
        QFile blocker("blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        dialogs->queueAnswer(work->path() + "/blocker/report");
        menuItem(*form, "MenuItem14").trigger();
        QCOMPARE(dialogs->texts(TDialogKind::error).size(), 1);
        QVERIFY(dialogs->texts(TDialogKind::browser).isEmpty());
    }

    void obstaclesDialogEditsTheObstacleRows()
    {
        // Queued first because the menu item opens a modal dialog; the action runs while that
        // dialog is open and has to close it by its button.
        dialogs->queueModalAction([](QDialog& dialog) {
            auto& obstacles = static_cast<TForm3&>(dialog);
            QCOMPARE(obstacles.cellText(2, 2), QString("20"));  // the rows of the input data are shown
            const char* values[] = {"2", "15", "2.5", "1"};
            // Cells count from 1 and the array from 0: column 3 takes values[2], "2.5", which
            // arrives as endKm of obstacles[0].
            for (int column = 1; column <= 4; ++column)
                obstacles.setCellText(1, column, values[column - 1]);
            QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        menuItem(*form, "MenuItem24").trigger();
        const TObstacle& row1 = form->session().inputData().obstacles[0];
        QCOMPARE(row1.startKm, 2.0);
        QCOMPARE(row1.heightM, 15.0);
        QCOMPARE(row1.endKm, 2.5);
        QCOMPARE(row1.kind, 1.0);
        QCOMPARE(form->session().inputData().obstacles[1].heightM, 20.0);
    }

    void toolItemsOpenTheirDialogsAndTheManual()
    {
        // One caption is expected for each item, in this order, so an extra or missing dialog
        // fails the comparison as well.
        for (const char* item : {"MenuItem23", "MenuItem21", "MenuItem22", "MenuItem71"})
            menuItem(*form, item).trigger();
        QStringList titles;
        for (const TShownDialog& shown : dialogs->shown())
            titles << shown.caption;
        QCOMPARE(titles,
                 (QStringList{"Пересчет координат", "Ослабление в свободном пространстве", "Децибелы", "О программе"}));
        menuItem(*form, "MenuItem72").trigger();
        // The macro is joined to the path as adjacent string literals, so it must itself be a
        // literal that ends with a slash.
        QCOMPARE(dialogs->texts(TDialogKind::browser), QStringList{TAV_SOURCE_DIR "help/manual_R.html"});
        const TInputData& input = form->session().inputData();
        QCOMPARE(input.frequencyGHz[1], 5.25);  // the calculators leave the link alone
    }

    // With no browser to start, the user is told where the page is.
    void withoutABrowserThePagePathIsGiven()
    {
        dialogs->setBrowserAvailable(false);
        menuItem(*form, "MenuItem72").trigger();
        QCOMPARE(dialogs->texts(TDialogKind::information),
                 QStringList{QStringLiteral("Не удалось запустить браузер. Откройте страницу сами:\n") +
                             TAV_SOURCE_DIR "help/manual_R.html"});
    }
};

// Supplies main with a QApplication, which widgets need. The moc include follows because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TUnit1FilesTest)
#include "main_window_files_test.moc"

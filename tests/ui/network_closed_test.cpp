// A network window that was closed is gone from the main window: "Сохранить в
// сеть" and "Добавить в сеть" are disabled, nothing is written into the closed
// table and "Выход" asks nothing about it. Regression test for the path that
// wrote another link over a row of a network closed with «Не сохранять»: open
// a network, open a row, edit it, save it into the network, close the network
// without saving, open another .dat, try "Сохранить в сеть", quit. Also: an
// input-data file opened while the network is open detaches the fields from
// the row they came from.

#include "main_window_fixture.h"

#include "io/id_file.h"
#include "ui/network/network_window.h"

#include <QPointer>
#include <QTableView>

#include <fstream>
#include <sstream>

namespace {

const char* const kTable =
    "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,sensitivityDbm1,"
    "stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,antennaGainDbi2,sensitivityDbm2,"
    "season,polarisation,availabilityPercent,mapZoom\n"
    "Море,57.60,11.70,8,30,30,35,-80,Город,57.72,11.98,8,30,30,35,-80,0,H,99.99,11\n"
    "Город,57.72,11.98,8,30,30,35,-80,Холм,57.65,11.85,8,30,25,35,-80,1,V,99.99,11\n";

std::string readText(const QString& file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Another link than any row of the table, saved as an input-data file.
void writeOtherLink(const QString& file)
{
    TInputData other = realTileLink();
    other.latitude = {0, 57.55, 57.70};
    other.longitude = {0, 11.80, 11.90};
    other.stationName = {"", "Остров", "Порт"};
    other.antennaHeightM = {0, 12, 14};
    saveIDFile(std::filesystem::path(file.toStdString()), other);
}

}  // namespace

class TNetworkClosedTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TWorkFolder> work_;
    std::unique_ptr<TScriptedDialogService> dialogs_;
    std::unique_ptr<TForm1> form_;

    TNetworkWindow& openNetwork()
    {
        dialogs_->queueAnswer(QStringLiteral("links.csv"));
        menuItem(*form_, "MenuItemOpenNetwork").trigger();
        TNetworkWindow* window = form_->networkWindow();
        if (window == nullptr)
            qFatal("the network did not open: %s", qPrintable(dialogs_->texts(TDialogKind::error).join("; ")));
        return *window;
    }

    // Double-clicks row `row` of the network's table, as the user opens a link.
    void doubleClickRow(TNetworkWindow& window, int row)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto& table = widget<QTableView>(window, "NetworkTable");
        const QRect cell = table.visualRect(table.model()->index(row, 0));
        QVERIFY(table.viewport()->rect().contains(cell.center()));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(form_->commandRunning());  // the link's area is loading
        QVERIFY(QTest::qWaitFor([&] { return form_->session().linkResults().pathLengthKm > 0 && !form_->commandRunning(); },
                                120000));
    }

    void openOtherDat()
    {
        writeOtherLink("other.dat");
        dialogs_->queueAnswer(QStringLiteral("other.dat"));
        menuItem(*form_, "MenuItem12").trigger();
        QCOMPARE(field(*form_, "Edit7").text().toDouble(), 57.55);
    }

private slots:
    void init()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        QVERIFY(openOnRealTile(work_, dialogs_, form_));
        std::ofstream("links.csv", std::ios::binary) << kTable;
    }

    void cleanup()
    {
        form_.reset();
        dialogs_.reset();
        work_.reset();
    }

    void aNetworkClosedWithoutSavingIsNeverWrittenOrAskedAboutAgain()
    {
        TNetworkWindow& window = openNetwork();
        QPointer<TNetworkWindow> closedWindow(&window);
        doubleClickRow(window, 1);
        field(*form_, "Edit41").setText("60");
        menuItem(*form_, "MenuItemSaveToNetwork").trigger();
        QVERIFY(window.document().modified());

        dialogs_->queueSaveChoice(TSaveChoice::discard);
        QVERIFY(window.close());
        QVERIFY(form_->networkWindow() == nullptr);
        QVERIFY(!menuItem(*form_, "MenuItemSaveToNetwork").isEnabled());
        QVERIFY(!menuItem(*form_, "MenuItemAddToNetwork").isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return closedWindow.isNull(); }, 5000));  // the document is released

        openOtherDat();
        QVERIFY(!menuItem(*form_, "MenuItemSaveToNetwork").isEnabled());
        menuItem(*form_, "MenuItemSaveToNetwork").trigger();
        menuItem(*form_, "MenuItemAddToNetwork").trigger();

        // "Выход" (a save choice queued in case it wrongly asks).
        dialogs_->queueSaveChoice(TSaveChoice::save);
        menuItem(*form_, "MenuItem15").trigger();
        QVERIFY(!form_->isVisible());
        QVERIFY(dialogs_->texts(TDialogKind::saveChanges).size() == 1);  // only the network's own close asked
        QCOMPARE(readText("links.csv"), std::string(kTable));
        QVERIFY(dialogs_->texts(TDialogKind::error).isEmpty());
    }

    void anInputFileOpenedBesideTheNetworkDetachesTheFieldsFromTheRow()
    {
        TNetworkWindow& window = openNetwork();
        doubleClickRow(window, 0);
        QVERIFY(menuItem(*form_, "MenuItemSaveToNetwork").isEnabled());
        const std::vector<std::string> row = window.document().links()[0].fields;

        openOtherDat();
        QVERIFY(!menuItem(*form_, "MenuItemSaveToNetwork").isEnabled());
        menuItem(*form_, "MenuItemSaveToNetwork").trigger();
        QCOMPARE(window.document().links()[0].fields, row);
        QVERIFY(!window.document().modified());
        QVERIFY(menuItem(*form_, "MenuItemAddToNetwork").isEnabled());  // it may still be added as a new row
    }
};

QTEST_MAIN(TNetworkClosedTest)
#include "network_closed_test.moc"

// The antenna dialog of one station: settings shown and taken back, a file
// chosen through the dialog service with its gain shown, bad angles and bad
// files refused with the dialog kept open.

#include "ui/dialogs/antenna_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <fstream>

#include "ui/window/scripted_dialog_service.h"

class TAntennaDialogTest : public QObject {
    Q_OBJECT

    TScriptedDialogService dialogs;
    TAntennaDialog* dialog = nullptr;

    template <class T>
    T* child(const char* name)
    {
        T* widget = dialog->findChild<T*>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    static void writeSector(const char* path, bool complete)
    {
        std::ofstream out(path);
        out << "NAME S\nGAIN 14.85\nHORIZONTAL 360\n";
        for (int deg = 0; deg < 360; ++deg)
            out << deg << " " << (deg <= 30 || deg >= 330 ? 0 : 20) << "\n";
        out << "VERTICAL 360\n";
        for (int deg = 0; deg < (complete ? 360 : 200); ++deg)
            out << deg << " 0\n";
    }

private slots:
    void init()
    {
        dialogs.clearShown();
        dialog = new TAntennaDialog(dialogs);
    }
    void cleanup() { delete dialog; }

    void settingsAreShownAndTakenBack()
    {
        dialog->setAntenna(2, {TPatternKind::f699, "", 120.5, {}}, 30);
        QCOMPARE(dialog->windowTitle(), QString("Антенны станции 2"));
        QCOMPARE(child<QComboBox>("PatternKind")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>("AntennaAzimuth")->text(), QString("120.5"));
        QCOMPARE(child<QLineEdit>("AntennaTilt")->text(), QString());
        child<QLineEdit>("AntennaTilt")->setText("3");
        dialog->okClick();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY((dialog->antenna() == TStationAntenna{TPatternKind::f699, "", 120.5, 3.0}));
    }

    void chosenFileShowsItsGain()
    {
        writeSector("sector.msi", true);
        dialog->setAntenna(1, {}, 15);
        dialogs.queueAnswer(QString("sector.msi"));
        dialog->chooseFileClick();
        QCOMPARE(child<QComboBox>("PatternKind")->currentIndex(), 2);
        QCOMPARE(child<QLabel>("PatternFileGain")->text(), QString("17"));
        dialog->okClick();
        QVERIFY((dialog->antenna() == TStationAntenna{TPatternKind::file, "sector.msi", {}, {}}));
    }

    void badAngleOrFileKeepsTheDialogOpen()
    {
        writeSector("short.msi", false);
        const TStationAntenna before{TPatternKind::f699, "", {}, {}};
        dialog->setAntenna(1, before, 30);
        child<QLineEdit>("AntennaAzimuth")->setText("361");
        dialog->okClick();
        child<QLineEdit>("AntennaAzimuth")->clear();
        child<QComboBox>("PatternKind")->setCurrentIndex(2);
        child<QLineEdit>("PatternFile")->setText("short.msi");
        dialog->okClick();
        QCOMPARE(dialogs.shown().size(), std::size_t(2));
        QVERIFY(dialogs.shown()[0].text.contains("Азимут антенны"));
        QVERIFY(dialogs.shown()[1].text.contains("«short.msi», строка"));
        QVERIFY(dialog->antenna() == before);
        QVERIFY(dialog->result() != int(QDialog::Accepted));
    }
};

QTEST_MAIN(TAntennaDialogTest)
#include "antenna_dialog_test.moc"

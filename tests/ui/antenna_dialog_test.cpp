// The antenna dialog of one station: settings shown and taken back, a file
// chosen through the dialog service with its gain shown (and pointed out when
// it is not the station's), bad angles and bad files refused with the dialog
// kept open, "Отмена" taking nothing; the polar picture's labelled rings and
// the legend of its two cuts.

#include "ui/dialogs/antenna_dialog.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

    // The file says 17 dBi (14.85 dBd): a station field of 15 dBi is 2 dB
    // off, one of 17.3 dBi within the half decibel.
    void aFileGainUnlikeTheStationsIsPointedOut()
    {
        writeSector("sector.msi", true);
        const auto warningFor = [&](double stationGainDbi) {
            dialog->setAntenna(1, {TPatternKind::file, "sector.msi", {}, {}}, stationGainDbi);
            return child<QLabel>("PatternGainWarning");
        };
        QLabel* warning = warningFor(15);
        QVERIFY(!warning->isHidden());
        QVERIFY2(warning->text().contains("17 дБи") && warning->text().contains("15 дБи") &&
                     warning->text().contains("2.0 дБ"),
                 qPrintable(warning->text()));
        QVERIFY(warningFor(17.3)->isHidden());
        QVERIFY(warningFor(16.4)->isHidden() == false);
        child<QComboBox>("PatternKind")->setCurrentIndex(0);
        QVERIFY(child<QLabel>("PatternGainWarning")->isHidden());
    }

    // Left in the working folder as antenna_dialog.png for a look: a sector
    // file whose gain is not the station's.
    void dialogPicture()
    {
        writeSector("sector.msi", true);
        dialog->setAntenna(1, {TPatternKind::file, "sector.msi", 40, 2}, 15);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(dialog->grab().save("antenna_dialog.png"));
    }

    void cancelTakesNothing()
    {
        const TStationAntenna before{TPatternKind::f699, "", 10, {}};
        dialog->setAntenna(1, before, 30);
        child<QComboBox>("PatternKind")->setCurrentIndex(0);
        child<QPushButton>("AntennaCancel")->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(dialog->antenna() == before);
    }

    // Ring labels in dark grey even without a pattern; with one, the legend's
    // red and blue strokes in the top left corner.
    void thePictureLabelsItsRingsAndNamesItsCuts()
    {
        auto* picture = child<TPatternPolarView>("PatternPicture");
        const auto count = [](const QImage& image, QRect area, auto test) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    n += test(image.pixelColor(x, y));
            return n;
        };
        const auto darkGrey = [](QColor c) { return c.red() < 140 && c.red() > 60 && c.red() == c.green(); };
        const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
        const QImage empty = picture->grab().toImage();
        const QRect rightHalf(empty.width() / 2, 0, empty.width() / 2, empty.height() / 2), corner(0, 0, 24, 30);
        QVERIFY(count(empty, rightHalf, darkGrey) > 20);
        QCOMPARE(count(empty, corner, red), 0);

        dialog->setAntenna(1, {TPatternKind::f699, "", {}, {}}, 30);
        const QImage shown = picture->grab().toImage();
        QVERIFY(count(shown, corner, red) > 5);
        QVERIFY(count(shown, corner, blue) > 5);
    }
};

QTEST_MAIN(TAntennaDialogTest)
#include "antenna_dialog_test.moc"

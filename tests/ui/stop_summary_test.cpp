// The line after "Стоп": what the stopped calculation handed to the window
// and what stayed from before, and silence when nothing was missed.

#include "ui/window/stop_summary.h"

#include <QTest>

// Lets the struct travel through QVariant, which the data table's columns and QFETCH use. It has
// to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(TCalcDelivered)

class TStopSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void lineNamesWhatWasKept_data()
    {
        // The three flags stand, in order, for the link results, the margin chart and the zones.
        QTest::addColumn<TCalcDelivered>("delivered");
        QTest::addColumn<bool>("zonesWanted");
        QTest::addColumn<bool>("earlierZones");
        QTest::addColumn<QString>("line");
        const QString stopped = "Расчет остановлен: ";
        QTest::newRow("during the margin chart, no zones asked")
            << TCalcDelivered{true, false, false} << false << false
            << stopped + "результаты трассы получены, график запаса не построен.";
        // The same delivery as above, but zones were asked for. With none from before they are "не
        // рассчитаны"; with earlier ones on show the line says that those stayed.
        QTest::newRow("during the margin chart, first zones")
            << TCalcDelivered{true, false, false} << true << false
            << stopped + "результаты трассы получены, график запаса не построен; зоны не рассчитаны.";
        QTest::newRow("during the zones, earlier zones shown")
            << TCalcDelivered{true, true, false} << true << true
            << stopped + "результаты трассы и график запаса получены; зоны не пересчитаны, остались прежние.";
        // With nothing delivered, the line names the missing link results and does not mention the
        // chart separately.
        QTest::newRow("before the link results")
            << TCalcDelivered{} << true << true
            << stopped + "результаты трассы не получены; зоны не пересчитаны, остались прежние.";
    }

    void lineNamesWhatWasKept()
    {
        QFETCH(TCalcDelivered, delivered);
        QFETCH(bool, zonesWanted);
        QFETCH(bool, earlierZones);
        QFETCH(QString, line);
        // Wrapped in an optional so both sides have the same type; an empty result fails the
        // comparison.
        QCOMPARE(stoppedCalculationLine(delivered, zonesWanted, earlierZones), std::optional<QString>(line));
    }

    // A stop pressed as the last step ended: the calculation is complete.
    void nothingToSayWhenEverythingArrived()
    {
        // The zones did not arrive, but nobody asked for them, so nothing was missed, even with
        // earlier zones present.
        QCOMPARE(stoppedCalculationLine({true, true, false}, false, true), std::nullopt);
        QCOMPARE(stoppedCalculationLine({true, true, true}, true, false), std::nullopt);
    }
};

QTEST_MAIN(TStopSummaryTest)
#include "stop_summary_test.moc"

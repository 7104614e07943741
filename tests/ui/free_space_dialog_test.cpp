// The free-space loss calculator: fields read when left, range checks, result.

#include "ui/dialogs/free_space_dialog.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/type_and_leave.h"

// Follows the two steps of the calculator: leaving a field checks and stores its number, and
// Button1Click() computes from the stored numbers, not from the texts. A refused number is stored
// as zero, which also blocks the next calculation. Most tests therefore leave both fields first,
// then click, then read the result label. Each data row gets its own form from init().
class TForm4Test : public QObject {
    Q_OBJECT

    TForm4* form = nullptr;
    // The form owns these three widgets; the pointers are looked up by object name in init() and
    // end with the form in cleanup().
    QLineEdit* frequency = nullptr;
    QLineEdit* distance = nullptr;
    QLabel* result = nullptr;

private slots:
    void init()
    {
        form = new TForm4;
        frequency = form->findChild<QLineEdit*>("Edit1");
        distance = form->findChild<QLineEdit*>("Edit2");
        result = form->findChild<QLabel*>("Label3");
        QVERIFY(frequency && distance && result);
    }
    void cleanup() { delete form; }

    void lossOfValidInputs_data()
    {
        QTest::addColumn<QString>("frequencyText");
        QTest::addColumn<QString>("distanceText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1 GHz, 1 km") << "1" << "1" << "92.4 дБ";
        // Ten times the frequency and ten times the distance add 20 dB each: 92.4 + 20 + 20 =
        // 132.4.
        QTest::newRow("10 GHz, 10 km") << "10" << "10" << "132.4 дБ";
        // Both ranges include their ends. Here 20*log10(0.03) is about -30.46 and 20*log10(0.01)
        // is -40, which takes 92.45 down to about 22.0.
        QTest::newRow("lowest bounds") << "0.03" << "0.01" << "22.0 дБ";
        QTest::newRow("highest bounds") << "1000" << "1000" << "212.4 дБ";
        QTest::newRow("exponent form, blanks before") << "  2.5e1" << "1E2" << "160.4 дБ";
        QTest::newRow("decimal commas") << "2,4" << "0,5" << "94.0 дБ";
    }
    void lossOfValidInputs()
    {
        QFETCH(QString, frequencyText);
        QFETCH(QString, distanceText);
        QFETCH(QString, shown);
        typeAndLeave(frequency, frequencyText);
        typeAndLeave(distance, distanceText);
        form->Button1Click();
        QCOMPARE(result->text(), shown);
        // The texts stay exactly as typed, with their leading blanks, exponents and commas; the
        // parsed number is not written back.
        QCOMPARE(frequency->text(), frequencyText);
        QCOMPARE(distance->text(), distanceText);
    }

    // A refused frequency keeps its text, marked, and the check line says why.
    void rejectedFrequencyIsNamedAndEmptiesTheResult_data()
    {
        QTest::addColumn<QString>("frequencyText");
        QTest::addColumn<QString>("message");
        QTest::newRow("below 0.03") << "0.02"
            << "Поле «Частота, ГГц»: 0.02 вне допустимого диапазона (от 0.03 до 1000 ГГц).";
        // The message quotes the typed text, comma included, while the limits are written with a
        // point.
        QTest::newRow("above 1000") << "1000,1"
            << "Поле «Частота, ГГц»: 1000,1 вне допустимого диапазона (от 0.03 до 1000 ГГц).";
        QTest::newRow("not a number") << "abc" << "Поле «Частота, ГГц»: «abc» не является числом.";
        QTest::newRow("empty") << "" << "Поле «Частота, ГГц»: поле пусто, введите число.";
    }
    void rejectedFrequencyIsNamedAndEmptiesTheResult()
    {
        QFETCH(QString, frequencyText);
        QFETCH(QString, message);
        // A valid result has to be on the label first, or the check that a refusal empties it
        // would pass on a label that was empty anyway.
        typeAndLeave(frequency, "1");
        typeAndLeave(distance, "1");
        form->Button1Click();
        QCOMPARE(result->text(), QString("92.4 дБ"));

        typeAndLeave(frequency, frequencyText);
        QCOMPARE(frequency->text(), frequencyText);
        QVERIFY(frequency->property("rejected").toBool());
        QCOMPARE(form->findChild<QLabel*>("FieldCheckLine")->text(), message);
        // Emptied as soon as the field is left, before any click, so a loss for the old frequency
        // never stands beside the refused one.
        QCOMPARE(result->text(), QString());
        QCOMPARE(form->frequencyGHz(), 0.0);

        // Had the earlier 1 GHz been kept, this click would bring back 92.4 dB.
        form->Button1Click();
        QCOMPARE(result->text(), QString());
    }

    void rejectedDistanceEmptiesFieldAndResult_data()
    {
        QTest::addColumn<QString>("distanceText");
        // Just under the lower end, 0.01, which is itself accepted.
        QTest::newRow("below 0.01") << "0.009";
        QTest::newRow("above 1000") << "1001";
        QTest::newRow("negative") << "-5";
    }
    void rejectedDistanceEmptiesFieldAndResult()
    {
        QFETCH(QString, distanceText);
        typeAndLeave(frequency, "1");
        typeAndLeave(distance, "1");
        form->Button1Click();

        typeAndLeave(distance, distanceText);
        // The refused distance stays readable and marked; what is emptied is the result and the
        // stored number.
        QCOMPARE(distance->text(), distanceText);
        QVERIFY(distance->property("rejected").toBool());
        QCOMPARE(result->text(), QString());
        QCOMPARE(form->distanceKm(), 0.0);
        form->Button1Click();
        QCOMPARE(result->text(), QString());
    }

    // Only leaving a field reads it: text typed but not left yet does not count.
    void calculationUsesNumbersOfLeftFieldsOnly()
    {
        typeAndLeave(frequency, "1");
        typeAndLeave(distance, "1");
        // setText() alone does not leave the field, so the stored distance is still 1 km. Reading
        // the text would give 112.4 dB.
        distance->setText("10");
        form->Button1Click();
        QCOMPARE(result->text(), QString("92.4 дБ"));
    }

    // The title is long; a window sized to its fields alone would cut it.
    void windowIsWideEnoughForItsTitle()
    {
        // Shown first so that width() is the size the window really gets. The title is then
        // measured in a bold copy of the form's font, and the window must exceed that by 100
        // pixels.
        form->show();
        QFont titleFont = form->font();
        titleFont.setBold(true);
        const int titleText = QFontMetrics(titleFont).horizontalAdvance(form->windowTitle());
        QVERIFY2(form->width() >= titleText + 100, qPrintable(QString::number(form->width())));
    }

    void nothingShownBeforeBothFieldsAreSet()
    {
        // The distance was never stored, so the click has only one of its two numbers and must
        // leave the label empty.
        typeAndLeave(frequency, "1");
        form->Button1Click();
        QCOMPARE(result->text(), QString());
    }

    // Switching to another application's window is not leaving the field.
    void windowDeactivationDoesNotReadField()
    {
        frequency->setText("0.01");
        // Qt gives this reason when the whole window loses activation, unlike Tab or a click on
        // another field. sendEvent() delivers the event before it returns, so the check can follow
        // at once.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(frequency, &away);
        QCOMPARE(frequency->text(), QString("0.01"));
    }
};

QTEST_MAIN(TForm4Test)
#include "free_space_dialog_test.moc"

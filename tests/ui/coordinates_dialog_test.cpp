// The coordinate converter: degrees-minutes-seconds to decimal and back.

#include "ui/dialogs/coordinates_dialog.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/link/field_text.h"
#include "ui/type_and_leave.h"

class TForm5Test : public QObject {
    Q_OBJECT

    TForm5* form = nullptr;
    QLineEdit* degrees = nullptr;
    QLineEdit* minutes = nullptr;
    QLineEdit* seconds = nullptr;
    QLineEdit* decimal = nullptr;

private slots:
    void init()
    {
        form = new TForm5;
        degrees = form->findChild<QLineEdit*>("Edit1");
        minutes = form->findChild<QLineEdit*>("Edit2");
        seconds = form->findChild<QLineEdit*>("Edit3");
        decimal = form->findChild<QLineEdit*>("Edit4");
        QVERIFY(degrees && minutes && seconds && decimal);
        form->FormActivate();
    }
    void cleanup() { delete form; }

    void toDecimal_data()
    {
        QTest::addColumn<QString>("deg");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("sec");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Moscow latitude") << "55" << "45" << "30" << "55.7583333333333";
        QTest::newRow("whole degrees") << "37" << "0" << "0" << "37";
        QTest::newRow("west, all negative") << "-37" << "-30" << "0" << "-37.5";
        QTest::newRow("decimal commas") << "10" << "0,5" << "1,8" << "10.0088333333333";
    }
    void toDecimal()
    {
        QFETCH(QString, deg);
        QFETCH(QString, min);
        QFETCH(QString, sec);
        QFETCH(QString, shown);
        typeAndLeave(degrees, deg);
        typeAndLeave(minutes, min);
        typeAndLeave(seconds, sec);
        form->Button1Click();
        QCOMPARE(decimal->text(), shown);
    }

    void fromDecimal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // Seconds to the nanosecond of arc: the binary error of the decimal
        // form (1e-11 s for 57.7) is not shown as if it were data.
        QTest::newRow("Moscow latitude") << "55.7583333333333" << QStringList{"55", "45", "30"};
        QTest::newRow("57,7") << "57,7" << QStringList{"57", "42", "0"};
        QTest::newRow("seconds kept") << "55.7583330555556" << QStringList{"55", "45", "29.999"};
        QTest::newRow("west") << "-0.1" << QStringList{"0", "-6", "0"};
        QTest::newRow("south, all negative") << "-37.5" << QStringList{"-37", "-30", "0"};
        QTest::newRow("below one degree") << "0.515625" << QStringList{"0", "30", "56.25"};
        QTest::newRow("decimal comma") << "55,5" << QStringList{"55", "30", "0"};
    }
    void fromDecimal()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        decimal->setText(typed);  // read from the field, whether it was left or not
        form->Button2Click();
        QCOMPARE((QStringList{degrees->text(), minutes->text(), seconds->text()}), shown);
    }

    // A text that is not a number is named on the check line and converts to nothing.
    void aNonNumberIsNamedAndNotConverted()
    {
        decimal->setText("7");
        typeAndLeave(degrees, "10");
        typeAndLeave(minutes, "abc");
        const auto* line = form->findChild<QLabel*>("FieldCheckLine");
        QVERIFY(line);
        QCOMPARE(line->text(), QString("Поле «мин»: «abc» не является числом."));
        form->Button1Click();
        QCOMPARE(decimal->text(), QString("7"));
        QCOMPARE(minutes->text(), QString("abc"));

        typeAndLeave(minutes, "30");
        QVERIFY(line->text().isEmpty());
        form->Button1Click();
        QCOMPARE(decimal->text(), QString("10.5"));

        decimal->setText("x1");
        form->Button2Click();
        QCOMPARE(line->text(), QString("Поле «десятичная дробь»: «x1» не является числом."));
        QCOMPARE(degrees->text(), QString("10"));
    }

    // A field emptied and left is refused; the conversion that then fills it
    // takes the refusal and the pink back, in both directions.
    void aConversionClearsTheRefusalOfTheFieldsItFills()
    {
        const auto* line = form->findChild<QLabel*>("FieldCheckLine");
        QVERIFY(line);
        typeAndLeave(seconds, "");
        QCOMPARE(line->text(), QString("Поле «сек»: поле пусто, введите число."));
        QVERIFY(isMarkedRejected(*seconds));
        decimal->setText("57,7");
        form->Button2Click();
        QCOMPARE(seconds->text(), QString("0"));
        QVERIFY(!isMarkedRejected(*seconds));
        QVERIFY(line->text().isEmpty());
        QVERIFY(line->isHidden());

        typeAndLeave(decimal, "");
        QVERIFY(isMarkedRejected(*decimal));
        form->Button1Click();
        QCOMPARE(decimal->text(), QString("57.7"));
        QVERIFY(!isMarkedRejected(*decimal));
        QVERIFY(line->text().isEmpty());
    }

    // "<--" stores the parts it shows, so "-->" right after it gives the decimal back.
    void roundTripThroughStoredParts()
    {
        decimal->setText("-12.25");
        form->Button2Click();
        decimal->clear();
        form->Button1Click();
        QCOMPARE(decimal->text(), QString("-12.25"));
    }

    // Each activation forgets the stored numbers but leaves the texts.
    void activationResetsStoredNumbersOnly()
    {
        typeAndLeave(degrees, "55");
        typeAndLeave(minutes, "45");
        typeAndLeave(seconds, "30");
        form->FormActivate();
        form->Button1Click();
        QCOMPARE(decimal->text(), QString("0"));
        QCOMPARE(degrees->text(), QString("55"));
    }

    void activationEventResetsStoredNumbers()
    {
        typeAndLeave(degrees, "55");
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form, &activate);
        form->Button1Click();
        QCOMPARE(decimal->text(), QString("0"));
    }
};

QTEST_MAIN(TForm5Test)
#include "coordinates_dialog_test.moc"

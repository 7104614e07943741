// The power-unit converter: each field converts into the four others.

#include "ui/dialogs/decibel_dialog.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/type_and_leave.h"

#include <array>

// Types a text into one of the five fields, leaves it, and compares the texts of all five at once,
// so a conversion that touches a wrong field fails too. No button is pressed: leaving the field is
// what converts. Qt Test runs init() and cleanup() around each data row, so every row starts from
// a new form and no number carries over from the row before.
class TForm6Test : public QObject {
    Q_OBJECT

    TForm6* form = nullptr;
    // The index is the "field" column of both data tables and the position in every expected list,
    // so this order must match Edit1 to Edit5.
    std::array<QLineEdit*, 5> fields{};  // dBm, mW, dBW, W, µV

    QStringList texts() const
    {
        QStringList result;
        for (QLineEdit* field : fields)
            result << field->text();
        return result;
    }

private slots:
    void init()
    {
        form = new TForm6;
        for (int i = 0; i < 5; ++i) {
            // Array index 0 is Edit1 and index 4 is Edit5. The form owns the fields, so these
            // pointers are valid only until cleanup() deletes it.
            fields[i] = form->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1));
            QVERIFY(fields[i]);
        }
    }
    void cleanup() { delete form; }

    void conversions_data()
    {
        QTest::addColumn<int>("field");  // 0 dBm, 1 mW, 2 dBW, 3 W, 4 µV
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");  // all five fields afterwards
        QTest::newRow("0 dBm") << 0 << "0"
                               << QStringList{"0", "1.000E+00", "-30", "1.000E-03", "223607"};
        // The same power as the row above, yet the voltage has two decimals here and none when dBm
        // is typed: the format depends on the source field. The typed "1" also stays as it is
        // instead of turning into "1.000E+00".
        QTest::newRow("1 mW") << 1 << "1"
                              << QStringList{"0", "1", "-30", "1.000E-03", "223606.80"};
        QTest::newRow("0 dBW") << 2 << "0"
                               << QStringList{"30", "1.000E+03", "0", "1.000E+00", "7071067.81"};
        // Shows the 50 ohm load behind the voltage: the root of 2 W * 50 is 10 V, or 10000000 µV.
        // The dB values are rounded to whole numbers, 33.01 to 33 and 3.01 to 3.
        QTest::newRow("2 W") << 3 << "2"
                             << QStringList{"33", "2.000E+03", "3", "2", "10000000.00"};
        QTest::newRow("1 µV") << 4 << "1"
                              << QStringList{"-107", "2.000E-11", "-137", "2.000E-14", "1"};
        QTest::newRow("dBm with a decimal comma") << 0 << "-0,4"
                               << QStringList{"-0,4", "9.120E-01", "-30", "9.120E-04", "213543"};
        QTest::newRow("dBm keeps its fraction") << 0 << "-0.4"
                               << QStringList{"-0.4", "9.120E-01", "-30", "9.120E-04", "213543"};
        // Fixed forms turn scientific beyond 6 integer digits (dB) or 8 (µV).
        QTest::newRow("60 dBm: µV too long") << 0 << "60"
                               << QStringList{"60", "1.000E+06", "30", "1.000E+03", "2.2360680E+08"};
        // dBW is 30 less, -1000029, which has seven integer digits and so turns scientific. The
        // powers are too small for a double and come out as zero.
        QTest::newRow("-999999 dBm: dBW too long") << 0 << "-999999"
                               << QStringList{"-999999", "0.000E+00", "-1.00003E+06", "0.000E+00", "0"};
    }
    void conversions()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        typeAndLeave(fields[field], typed);
        QCOMPARE(texts(), shown);
    }

    // A value a unit cannot take converts nothing: every other field keeps its
    // text, and the check line names the field and why.
    void rejectedValuesChangeNothing_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("dBm at -1000000") << 0 << "-1000000"
            << "Поле «дБм (dBm)»: -1000000 вне допустимого диапазона (больше -1000000).";
        QTest::newRow("mW of 0") << 1 << "0" << "Поле «мВт (mW)»: 0 вне допустимого диапазона (больше 0).";
        QTest::newRow("negative mW") << 1 << "-1" << "Поле «мВт (mW)»: -1 вне допустимого диапазона (больше 0).";
        QTest::newRow("dBW at -1000") << 2 << "-1000"
            << "Поле «дБВт (dBW)»: -1000 вне допустимого диапазона (больше -1000).";
        QTest::newRow("W as text") << 3 << "abc" << "Поле «Вт (W)»: «abc» не является числом.";
        QTest::newRow("µV of 0") << 4 << "0" << "Поле «мкВ (mkV)»: 0 вне допустимого диапазона (больше 0).";
        QTest::newRow("µV empty") << 4 << "" << "Поле «мкВ (mkV)»: поле пусто, введите число.";
    }
    void rejectedValuesChangeNothing()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        typeAndLeave(fields[0], "10");
        // Taken after 10 dBm was accepted, so the other fields hold converted values that a wrong
        // conversion would visibly change.
        QStringList before = texts();
        typeAndLeave(fields[field], typed);
        // The refused text itself stays in its field; only that entry of the snapshot may differ.
        before[field] = typed;
        QCOMPARE(texts(), before);
        // The stored power is still that of the last accepted entry, even when the refused field
        // is dBm itself.
        QCOMPARE(form->powerDbm(), 10.0);
        QCOMPARE(form->findChild<QLabel*>("FieldCheckLine")->text(), message);
        QCOMPARE(fields[field]->property("rejected").toBool(), true);
    }

    void everyFieldShowsWhatItAccepts()
    {
        // These bounds are exclusive and use the wording of the refusal messages, so a changed
        // limit has to be changed in both tables.
        const QStringList hints{"больше -1000000", "больше 0", "больше -1000", "больше 0", "больше 0"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(fields[i]->toolTip(), hints[i]);
    }
};

QTEST_MAIN(TForm6Test)
#include "decibel_dialog_test.moc"

// The additional-obstacles dialog: filling the table, taking it back with
// "Готово", the messages about wrong rows and cells that are not numbers.

#include "ui/dialogs/obstacles_dialog.h"
#include "ui/window/scripted_dialog_service.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using TRows = TForm3::TObstacleRows;
// The start shared by each message about a wrong row; the data table adds the row, the column and
// the reason to it.
const QString kCheckInput = "Проверьте правильность ввода";

// Builds a full table from a few rows. The keys are row numbers counted from 1, as in the dialog,
// so {10, ...} lands in rows[9]; a key of 0 or past the last row would write outside the array. If
// a row is given twice, the later one wins.
TRows rowsWith(std::initializer_list<std::pair<int, TObstacle>> filled)
{
    // The braces zero the rows that are not listed, and the comparisons with expected tables rely
    // on that.
    TRows rows{};
    for (const auto& [row, obstacle] : filled)
        rows[row - 1] = obstacle;
    return rows;
}

// Compares the numbers exactly, with no tolerance. That works because the expected values are the
// same decimals the cells are filled with.
bool sameRows(const TRows& a, const TRows& b)
{
    for (int i = 0; i < kObstacleRows; ++i)
        if (a[i].startKm != b[i].startKm || a[i].heightM != b[i].heightM || a[i].endKm != b[i].endKm ||
            a[i].kind != b[i].kind)
            return false;
    return true;
}

}  // namespace

// Qt Test calls init() and cleanup() around each case and each data row, so every one gets a fresh
// form. The scripted service is shared by all of them: it records the dialogs that would have been
// shown and plays the queued user actions.
class TForm3Test : public QObject {
    Q_OBJECT

    TScriptedDialogService dialogs;
    TForm3* form = nullptr;

private slots:
    void init()
    {
        // The service outlives the form, so boxes recorded by an earlier case would otherwise
        // count in this one's checks.
        dialogs.clearShown();
        form = new TForm3(dialogs);
    }
    void cleanup() { delete form; }

    void tableShowsRowsInShortestForm()
    {
        // The braces follow the column order: start, height, end, kind. Row 10 carries the awkward
        // numbers: a very small one, which takes an exponent, and a seven-digit one, which must
        // keep its .5 without an exponent.
        form->setObstacles(rowsWith({{1, {2, 15, 2.5, 1}}, {10, {0.125, 1e-7, 1234567.5, 3}}}));
        QCOMPARE((QStringList{form->cellText(1, 1), form->cellText(1, 2), form->cellText(1, 3),
                              form->cellText(1, 4)}),
                 (QStringList{"2", "15", "2.5", "1"}));
        QCOMPARE((QStringList{form->cellText(10, 1), form->cellText(10, 2), form->cellText(10, 3)}),
                 (QStringList{"0.125", "1E-7", "1234567.5"}));
        QCOMPARE(form->cellText(5, 3), QString("0"));
        auto* grid = form->findChild<QTableWidget*>("StringGrid1");
        QVERIFY(grid);
        // cellText() counts rows and columns from 1 while the grid counts from 0, so cell (1, 3)
        // is item (0, 2).
        QCOMPARE(grid->item(0, 2)->text(), QString("2.5"));
    }

    void allZeroRowsCloseWithoutMessage()
    {
        // Row 3 starts filled and is then zeroed by hand, so the final comparison also proves that
        // the zeros replaced the earlier values.
        form->setObstacles(rowsWith({{3, {1, 2, 3, 1}}}));
        form->show();
        for (int column = 1; column <= 4; ++column)
            form->setCellText(3, column, "0");
        form->Button1Click();
        QVERIFY(dialogs.shown().empty());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
        QVERIFY(sameRows(form->obstacles(), TRows{}));
    }

    // Every filled-in wrong row gets its own message; all rows are kept as typed.
    void wrongRowsAreReportedAndKept_data()
    {
        QTest::addColumn<QStringList>("table");  // rows "start height end kind"
        QTest::addColumn<QStringList>("messages");
        const QString reversed = kCheckInput + ": строка %1, столбец «Конец, км» (конец должен быть дальше начала).";
        const QString noHeight = kCheckInput + ": строка %1, столбец «Высота, м» (высота должна быть больше 0).";
        const QString badKind = kCheckInput + ": строка %1, столбец «№ типа» (тип от 1 до 3).";
        QTest::newRow("good vegetation row") << QStringList{"2 15 2.5 1"} << QStringList{};
        // A stretch of zero length, from 3 to 3, is refused just like a reversed one.
        QTest::newRow("start equals end") << QStringList{"3 10 3 2"} << QStringList{reversed.arg(1)};
        QTest::newRow("start after end") << QStringList{"4 10 3 2"} << QStringList{reversed.arg(1)};
        // The row is wrong, yet its sum is 1 - 5 + 2 + 3 = 1, above 0, so it counts as filled in
        // and is reported.
        QTest::newRow("negative height") << QStringList{"1 -5 2 3"} << QStringList{noHeight.arg(1)};
        QTest::newRow("zero height") << QStringList{"1 0 2 3"} << QStringList{noHeight.arg(1)};
        QTest::newRow("kind 0") << QStringList{"1 5 2 0"} << QStringList{badKind.arg(1)};
        QTest::newRow("kind 4") << QStringList{"1 5 2 4"} << QStringList{badKind.arg(1)};
        // Only the range from 1 to 3 matters here: a fractional kind inside it brings no message.
        QTest::newRow("kind 1.5 passes") << QStringList{"1 5 2 1.5"} << QStringList{};
        // The cells add up to -2 + 1 + 1 + 0 = 0, so the row is taken for an unfilled one and its
        // zero kind goes unreported. The next case shows the same for a sum below 0.
        QTest::newRow("wrong but adds up to 0") << QStringList{"-2 1 1 0"} << QStringList{};
        QTest::newRow("wrong and negative sum") << QStringList{"-5 0 0 0"} << QStringList{};
        // Row 1 is good and the other four are wrong. The messages must come in row order, one for
        // each wrong row, with numbers counted from 1.
        QTest::newRow("the four rows of a mixed table")
            << QStringList{"2 15 2.5 1", "3 10 3 2", "1 -5 2 3", "5 0 6 1", "7 3 6 2"}
            << QStringList{reversed.arg(2), noHeight.arg(3), noHeight.arg(4), reversed.arg(5)};
    }
    void wrongRowsAreReportedAndKept()
    {
        QFETCH(QStringList, table);
        QFETCH(QStringList, messages);
        form->setObstacles(TRows{});
        TRows typed{};
        for (int row = 1; row <= table.size(); ++row) {
            const QStringList cells = table[row - 1].split(' ');
            for (int column = 1; column <= 4; ++column)
                form->setCellText(row, column, cells[column - 1]);
            typed[row - 1] = {cells[0].toDouble(), cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble()};
        }
        form->Button1Click();
        QCOMPARE(dialogs.texts(TDialogKind::message), messages);
        // texts() picks out one kind of dialog; the total count proves that no box of another kind
        // appeared beside the messages.
        QCOMPARE(dialogs.shown().size(), std::size_t(messages.size()));
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(sameRows(form->obstacles(), typed));
    }

    // A cell that is not a number stops "Готово": the error names the cell, the
    // dialog stays open, and the rows taken before stay as they were.
    void cellThatIsNotANumberKeepsDialogOpen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty cell") << 2 << 3 << ""
                                    << "Дополнительные препятствия, строка 2, столбец «Конец, км»: "
                                       "ячейка пуста, введите число.";
        // One separator of either sort can be read as a decimal sign, but both together cannot.
        QTest::newRow("point and comma") << 7 << 2 << "1.000,5"
                                         << "Дополнительные препятствия, строка 7, столбец «Высота, м»: "
                                            "«1.000,5» не является числом.";
        QTest::newRow("infinity") << 10 << 4 << "inf"
                                  << "Дополнительные препятствия, строка 10, столбец «№ типа»: "
                                     "«inf» не является числом.";
    }
    void cellThatIsNotANumberKeepsDialogOpen()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, error);
        const TRows before = rowsWith({{1, {2, 15, 2.5, 1}}});
        form->setObstacles(before);
        form->show();
        // A valid change in row 1, ahead of the bad cell. If the rows were taken one by one until
        // the error, height 20 would show up in obstacles() instead of 15.
        form->setCellText(1, 2, "20");
        form->setCellText(row, column, text);
        form->Button1Click();

        QCOMPARE(dialogs.texts(TDialogKind::error), QStringList{error});
        QVERIFY(form->isVisible());
        QVERIFY(sameRows(form->obstacles(), before));
        auto* grid = form->findChild<QTableWidget*>("StringGrid1");
        // The current cell moves to the one at fault, so the user can correct it right away.
        QCOMPARE(grid->currentRow(), row - 1);
        QCOMPARE(grid->currentColumn(), column - 1);

        // Corrected, the same "Готово" takes the table and closes.
        form->setCellText(row, column, "3");
        // Drops the first error, so the check below sees only the second press. It looks at errors
        // alone because the corrected row may still earn a message: a lone 3 in row 2 leaves its
        // height at 0.
        dialogs.clearShown();
        form->Button1Click();
        QVERIFY(dialogs.texts(TDialogKind::error).isEmpty());
        QVERIFY(!form->isVisible());
        // The 20 typed before the failed press is still in the table and is taken now.
        QCOMPARE(form->obstacles()[0].heightM, 20.0);
    }

    // Each cell says what its column accepts.
    void cellsShowWhatTheirColumnAccepts()
    {
        auto* table = form->findChild<QTableWidget*>();
        QVERIFY(table);
        const QStringList hints{"Начало, км от станции 1: меньше конца", "Высота, м: больше 0",
                                "Конец, км от станции 1: больше начала",
                                "№ типа: 1 растительность, 2 строения, 3 рельеф"};
        // The first and the last row stand for the whole table.
        for (int row : {0, 9})
            for (int column = 0; column < 4; ++column)
                QCOMPARE(table->item(row, column)->toolTip(), hints[column]);
    }

    void blanksAndDecimalCommasAreAccepted()
    {
        form->setObstacles(TRows{});
        form->setCellText(1, 1, " 2 ");
        form->setCellText(1, 2, "15");
        form->setCellText(1, 3, "\t2,5");
        form->setCellText(1, 4, "1 ");
        form->Button1Click();
        QVERIFY(dialogs.shown().empty());
        QVERIFY(sameRows(form->obstacles(), rowsWith({{1, {2, 15, 2.5, 1}}})));
    }

    // What is still being typed into a cell when "Готово" is pressed counts.
    void openCellEditorIsTaken()
    {
        form->setObstacles(TRows{});
        form->show();
        auto* grid = form->findChild<QTableWidget*>("StringGrid1");
        grid->setCurrentCell(0, 1);  // moving to a cell opens its editor
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(editor);
        // This changes only the editor's text, not the table item, so the press itself has to
        // bring the 12 into the table before the rows are read.
        editor->setText("12");
        form->Button1Click();
        QCOMPARE(form->obstacles()[0].heightM, 12.0);
    }

    // The editor is open on the first cell at once, and Tab goes on to the next cell
    // with its editor open, across the end of a row.
    void tabMovesBetweenCellsWithEditorOpen()
    {
        form->setObstacles(TRows{});
        form->show();
        auto* grid = form->findChild<QTableWidget*>("StringGrid1");
        // Looks the editor up afresh on each call, since a move to another cell opens a different
        // one and a kept pointer could dangle.
        auto openEditor = [grid] { return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())); };
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));
        QVERIFY(openEditor());
        openEditor()->setText("5");

        // Grid positions from 0 after each Tab; the last step goes from the end of row 0 to the
        // start of row 1.
        const std::pair<int, int> expected[] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}};
        for (const auto& [row, column] : expected) {
            QTest::keyClick(openEditor(), Qt::Key_Tab);
            QCOMPARE(grid->currentIndex(), grid->model()->index(row, column));
            QVERIFY(openEditor());
        }
        // The 5 was typed into the first editor only, so leaving the cell with Tab must have
        // stored it.
        QCOMPARE(form->cellText(1, 1), QString("5"));
    }

    // Shown the way the main window shows it: the user edits and presses "Готово".
    void modalShowingReturnsAccepted()
    {
        form->setObstacles(TRows{});
        // Has to be queued before showModal(), which plays it on the dialog. The real mouse click
        // also covers the connection from the button, which a direct Button1Click() call would
        // bypass.
        dialogs.queueModalAction([](QDialog& dialog) {
            auto& obstacles = static_cast<TForm3&>(dialog);
            obstacles.setCellText(4, 1, "1");
            obstacles.setCellText(4, 2, "8");
            obstacles.setCellText(4, 3, "1.4");
            obstacles.setCellText(4, 4, "2");
            QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        QCOMPARE(dialogs.showModal(*form), int(QDialog::Accepted));
        QVERIFY(sameRows(form->obstacles(), rowsWith({{4, {1, 8, 1.4, 2}}})));
    }

    // The edit to 99 is made, but nobody presses the button, so the dialog ends as rejected and
    // obstacles() must still return the rows set before.
    void closingOtherwiseTakesNothing()
    {
        const TRows before = rowsWith({{1, {2, 15, 2.5, 1}}});
        form->setObstacles(before);
        dialogs.queueModalAction([](QDialog& dialog) { static_cast<TForm3&>(dialog).setCellText(1, 2, "99"); });
        QCOMPARE(dialogs.showModal(*form), int(QDialog::Rejected));
        QVERIFY(sameRows(form->obstacles(), before));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, or
// the program does not link.
QTEST_MAIN(TForm3Test)
#include "obstacles_dialog_test.moc"

// The file filters handed to the desktop's file dialogs, and the scripted
// stand-in's answers and modal showing that the window tests rely on.

#include "ui/window/qt_dialog_service.h"
#include "ui/window/scripted_dialog_service.h"

#include <QDialog>
#include <QTest>

// Checks the filter translation as a plain text function, then plays a script against
// TScriptedDialogService. Answers and modal actions are queued before the code that asks for them
// runs; each question takes the next answer and is recorded, so a test can afterwards read what
// was asked.
class TDialogServiceTest : public QObject {
    Q_OBJECT

private slots:
    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qtFilter");
        // The input alternates description and pattern, split by "|". Each pair becomes
        // "description (pattern)", pairs are joined by ";;", and ";" between patterns becomes a
        // blank.
        QTest::newRow("input-data files") << "dat|*.dat" << "dat (*.dat)";
        QTest::newRow("no filter") << "" << "";
        QTest::newRow("two pairs") << "dat|*.dat|Все файлы|*" << "dat (*.dat);;Все файлы (*)";
        QTest::newRow("several patterns") << "Картинки|*.jpg;*.png" << "Картинки (*.jpg *.png)";
        QTest::newRow("description without pattern is dropped") << "dat" << "";
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qtFilter);
        QCOMPARE(toQtNameFilter(filter), qtFilter);
    }

    void answersComeInOrderThenCancel()
    {
        TScriptedDialogService dialogs;
        dialogs.queueAnswer("7");
        // A queued nullopt is a deliberate cancel: it uses up a place in the queue and does not
        // count as unanswered.
        dialogs.queueAnswer(std::nullopt);
        QCOMPARE(dialogs.askText("Номер узла", "Введите номер", ""), std::optional<QString>("7"));
        QCOMPARE(dialogs.askOpenFile("dat|*.dat", "ID"), std::optional<QString>());
        QCOMPARE(dialogs.unansweredQuestions(), 0);
        // The queue is empty by now, so the caller gets the same cancel, but this time the
        // question is counted. That count lets a test tell a forgotten answer from an intended
        // one.
        QCOMPARE(dialogs.askFolder(""), std::optional<QString>());
        QCOMPARE(dialogs.unansweredQuestions(), 1);

        const std::vector<TShownDialog>& shown = dialogs.shown();
        // Cancelled and unanswered questions are recorded as well. For an open-file question the
        // filter is kept as text and the second argument as detail.
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[0].caption, QString("Номер узла"));
        QCOMPARE(shown[0].text, QString("Введите номер"));
        QCOMPARE(shown[1].kind, TDialogKind::openFile);
        QCOMPARE(shown[1].text, QString("dat|*.dat"));
        QCOMPARE(shown[1].detail, QString("ID"));
    }

    void modalDialogWithoutActionIsRejectedAndHidden()
    {
        TScriptedDialogService dialogs;
        QDialog dialog;
        dialog.setWindowTitle("Настройки");
        // With no action queued, showModal() returns by itself instead of waiting for a user,
        // which would hang the test.
        QCOMPARE(dialogs.showModal(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialogs.shown().at(0).caption, QString("Настройки"));
    }

    void modalActionRunsWhileDialogIsShown()
    {
        TScriptedDialogService dialogs;
        QDialog dialog;
        bool wasVisible = false;
        dialogs.queueModalAction([&](QDialog& shown) {
            // Read before accept(), which hides the dialog; afterwards it would be false.
            wasVisible = shown.isVisible();
            shown.accept();
        });
        QCOMPARE(dialogs.showModal(dialog), int(QDialog::Accepted));
        QVERIFY(wasVisible);
    }
};

QTEST_MAIN(TDialogServiceTest)
#include "dialog_service_test.moc"

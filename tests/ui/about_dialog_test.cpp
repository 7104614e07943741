// The About box: its manual label opens the manual page in the browser, its
// button closes it; its version is the one every program prints.

#include "app/tav_version.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/window/scripted_dialog_service.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Every slot builds its own scripted service and form, so dialogs recorded by one test cannot be
// counted in another.
class TForm2Test : public QObject {
    Q_OBJECT

private slots:
    void manualLabelOpensManualPage()
    {
        TScriptedDialogService dialogs;
        TForm2 form(dialogs);
        form.show();
        auto* label = form.findChild<QLabel*>("Label2");
        // QVERIFY leaves the slot at once on a null label, before the click could use it.
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);
        // The service records the request, and comparing the whole list also rules out a second
        // page.
        QCOMPARE(dialogs.texts(TDialogKind::browser), QStringList{TAV_SOURCE_DIR "help/manual_R.html"});
    }

    void theVersionIsTheProgramsVersion()
    {
        TScriptedDialogService dialogs;
        TForm2 form(dialogs);
        // The number follows kTavVersion, but the month and year are literal and must be changed
        // together with the dialog's label.
        QCOMPARE(form.findChild<QLabel*>("Label4")->text(), QStringLiteral("v.%1 август 2025.").arg(kTavVersion));
    }

    void rightClickOpensNothing()
    {
        TScriptedDialogService dialogs;
        TForm2 form(dialogs);
        form.show();
        QTest::mouseClick(form.findChild<QLabel*>("Label2"), Qt::RightButton);
        QVERIFY(dialogs.shown().empty());
    }

    void closeButtonClosesTheBox()
    {
        TScriptedDialogService dialogs;
        TForm2 form(dialogs);
        form.show();
        auto* close = form.findChild<QPushButton*>("CloseButton");
        QVERIFY(close);
        QCOMPARE(close->text(), QString("Закрыть"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // Would fail if the button accepted the dialog instead of just closing it.
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
};

// Supplies main with the application object that widgets need, then runs the private slots as
// tests.
QTEST_MAIN(TForm2Test)
#include "about_dialog_test.moc"

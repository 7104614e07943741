// Qt's own texts in Russian: the buttons of the boxes and the file chooser,
// which starts in its folder with an empty file name box. The chooser is left
// as open_dialog.png in the working folder for a look.

#include "ui/window/qt_dialog_service.h"
#include "ui/window/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `look` on the file chooser once it is shown, then closes it.
void whenChooserShown(std::function<void(QFileDialog&)> look)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (chooser == nullptr)
            return;
        poll->deleteLater();
        poll->stop();
        look(*chooser);
        chooser->reject();
    });
    poll->start(20);
}

QStringList texts(const QWidget& chooser)
{
    QStringList found;
    for (const QLabel* label : chooser.findChildren<QLabel*>())
        found << label->text().remove(QLatin1Char('&'));
    for (const QPushButton* button : chooser.findChildren<QPushButton*>())
        found << button->text().remove(QLatin1Char('&'));
    return found;
}

}  // namespace

class TQtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
            QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
        QVERIFY(installQtRussian(*QCoreApplication::instance()));
    }

    void buttonsSpeakRussian()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QString("Открыть"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QString("Сохранить"));
    }

    // A folder that does not exist yet is created and opened: its name never
    // lands in the file name box.
    void openChooserStartsInItsFolderWithNoName()
    {
        const QString pictureFolder = QDir::currentPath();
        QTemporaryDir work;
        QVERIFY(QDir::setCurrent(work.path()));
        QString shownFolder;
        QString shownName;
        QStringList shownTexts;
        whenChooserShown([&](QFileDialog& chooser) {
            shownFolder = chooser.directory().absolutePath();
            shownName = chooser.findChild<QLineEdit*>("fileNameEdit")->text();
            shownTexts = texts(chooser);
            chooser.grab().save(pictureFolder + "/open_dialog.png");
        });
        TQtDialogService dialogs;
        const std::optional<QString> chosen = dialogs.askOpenFile("dat|*.dat", "ID");
        QVERIFY(QDir::setCurrent(pictureFolder));
        QVERIFY(!chosen);
        QCOMPARE(shownFolder, QDir(work.path()).absoluteFilePath("ID"));
        QCOMPARE(shownName, QString());
        for (const char* text : {"Открыть", "Отмена", "Имя файла:", "Типы файлов:"})
            QVERIFY2(shownTexts.contains(text), qPrintable(shownTexts.join(" | ")));
    }
};

QTEST_MAIN(TQtTranslationsTest)
#include "qt_translations_test.moc"

// The size the main window opens at: whole (the 1280 x 680 client area and
// the menu bar) on screens of 1600 x 1000 and 1280 x 720, which have room for
// it, without scroll bars and centred; on 1024 x 600 as large as the screen,
// the client area scrolled. Regression test for the window that opened at its
// minimum of 800 x 480 on every screen. The offscreen platform is given the
// three screens side by side, without window frames (as a screen without a
// window manager), before the application starts.

#include "main_window_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct TScreenCase {
    const char* name;
    QSize size;
    bool hasRoom;  // for the whole window
};

const TScreenCase kScreens[] = {
    {"large", {1600, 1000}, true},
    {"laptop", {1280, 720}, true},
    {"netbook", {1024, 600}, false},
};

// The offscreen platform's configuration: the screens in a row.
QByteArray screenConfiguration()
{
    QByteArray screens;
    int x = 0;
    for (const TScreenCase& screen : kScreens) {
        screens += QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4},)")
                       .arg(screen.name)
                       .arg(x)
                       .arg(screen.size.width())
                       .arg(screen.size.height())
                       .toUtf8();
        x += screen.size.width();
    }
    screens.chop(1);
    return R"({"windowFrameMargins": false, "screens": [)" + screens + "]}";
}

QScreen* screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

}  // namespace

class TMainWindowSizeTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowOpensWholeWhereTheScreenHasRoom_data()
    {
        QTest::addColumn<int>("screenIndex");
        for (int k = 0; k < int(std::size(kScreens)); ++k)
            QTest::newRow(kScreens[k].name) << k;
    }

    void theWindowOpensWholeWhereTheScreenHasRoom()
    {
        QFETCH(int, screenIndex);
        const TScreenCase& screenCase = kScreens[screenIndex];
        QScreen* screen = screenNamed(screenCase.name);
        QVERIFY2(screen != nullptr, screenCase.name);
        QCOMPARE(screen->availableGeometry().size(), screenCase.size);

        TWorkFolder work;
        work.configure(applyPreset(presetNamed("СМВ"), TInputData{}));
        TScriptedDialogService dialogs;
        TForm1 form(dialogs);
        form.setScreen(screen);
        form.move(screen->geometry().topLeft());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QSize whole(1280, 680 + form.menuBar()->sizeHint().height());
        const QSize expected = screenCase.hasRoom ? whole : screenCase.size;
        QCOMPARE(form.size(), expected);
        QVERIFY2(screen->availableGeometry().contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
        const QPoint offCentre = form.frameGeometry().center() - screen->availableGeometry().center();
        QVERIFY(offCentre.manhattanLength() <= 2);
        const auto& scroller = widget<QScrollArea>(form, "ClientScroller");
        QCOMPARE(scroller.verticalScrollBar()->isVisible(), !screenCase.hasRoom);
        QCOMPARE(scroller.horizontalScrollBar()->isVisible(), !screenCase.hasRoom);
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    const QString configFile = folder.filePath("screens.json");
    QFile config(configFile);
    if (!config.open(QIODevice::WriteOnly) || config.write(screenConfiguration()) < 0)
        qFatal("cannot write %s", qPrintable(configFile));
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configFile).toUtf8());
    QApplication application(argc, argv);
    TMainWindowSizeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_size_test.moc"

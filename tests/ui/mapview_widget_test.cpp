// The map view as a widget: overlays by group, JPEG export, mouse handling and
// the signals the main window listens to. No tiles here (no provider), so every
// pixel comes from the view's own drawing.

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "base/tav_error.h"
#include "ui/mapview/map_view.h"

namespace {

// The two group numbers only need to differ, since the tests tell overlays apart by group.
constexpr int systemGroup = 20;
constexpr int otherGroup = 7;
// The fill seen wherever neither a tile nor an overlay is drawn. One test compares pixels with it
// exactly and another uses its lightness, so a new background colour in the view has to be
// repeated here.
const QColor placeholder(229, 227, 223);

// A 512 x 512 view without tiles, grid or scale bar.
std::unique_ptr<TMapView> makeBareView() {
    // The view is never shown: renderImage() and events sent directly work without a window on
    // screen. The pixel positions in the tests rely on the 512 x 512 size, and
    // signalsOnlyRealChanges() relies on zoom 10 and this centre.
    auto view = std::make_unique<TMapView>();
    view->setProvider(QString());
    view->setGridVisible(false);
    view->setScaleBarVisible(false);
    view->resize(512, 512);
    view->setZoom(10);
    view->setCenter(55.75, 37.62);
    return view;
}

// The ends are stored as geographic positions worked out from the view's present size, zoom and
// centre. Call it after those are set: a later pan or zoom moves the track away from the given
// pixels.
TMapTrack trackBetweenPixels(const TMapView& view, QPointF from, QPointF to, QColor colour, double widthPx) {
    return {view.pixelToLatLon(from.x(), from.y()), view.pixelToLatLon(to.x(), to.y()), colour, widthPx};
}

// `button` is the one that caused the event, `held` the ones still down after it: a left press
// passes left and left, a move while dragging none and left, a release left and none. sendEvent()
// delivers before it returns, so signal counts can be checked straight away.
void sendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Limits instead of an exact match, because JPEG compression shifts colours. The placeholder (229,
// 227, 223) fails on its green and blue.
bool isRed(const QColor& colour) { return colour.red() > 180 && colour.green() < 90 && colour.blue() < 90; }

}  // namespace

// Each test builds its own view, so none depends on the order in which they run.
class TMapViewWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void removingAGroupKeepsTheOthers();
    void drawsPointsWithTheirLabels();
    void exportsTheViewAsJpeg();
    void reportsAJpegThatCannotBeWritten();
    void dragsWithTheLeftButton();
    void zoomsWithTheWheelAroundThePointer();
    void reportsPointerAndButtons();
    void signalsOnlyRealChanges();
    void clampsZoomAndCentre();
};

void TMapViewWidgetTest::removingAGroupKeepsTheOthers() {
    auto view = makeBareView();
    // The overlays lie on separate rows, y 100, 200 and 300, so each pixel sampled at x 256
    // belongs to just one of them.
    view->addTrack(systemGroup, trackBetweenPixels(*view, {20, 100}, {490, 100}, Qt::red, 3));
    view->addPoint(systemGroup, {view->pixelToLatLon(256, 200), "1"});
    view->addTrack(otherGroup, trackBetweenPixels(*view, {20, 300}, {490, 300}, Qt::blue, 3));
    // Tracks and points count together: one of each gives 2.
    QCOMPARE(view->overlayCount(systemGroup), 2);
    QCOMPARE(view->overlayCount(otherGroup), 1);
    QVERIFY(isRed(view->renderImage().pixelColor(256, 100)));

    view->removeGroup(systemGroup);
    QCOMPARE(view->overlayCount(systemGroup), 0);
    QCOMPARE(view->overlayCount(otherGroup), 1);
    const QImage image = view->renderImage();
    QCOMPARE(image.pixelColor(256, 100), placeholder);
    QCOMPARE(image.pixelColor(256, 200), placeholder);
    QCOMPARE(image.pixelColor(256, 300), QColor(Qt::blue));
}

void TMapViewWidgetTest::drawsPointsWithTheirLabels() {
    auto view = makeBareView();
    const TLatLon station{55.70, 37.50};
    view->addPoint(systemGroup, {station, "1"});
    const QPointF at = view->latLonToPixel(station.latDeg, station.lonDeg);
    const QImage image = view->renderImage();
    // The point was given no colour, so it must be drawn in the default one of TMapPoint.
    QCOMPARE(image.pixelColor(at.toPoint()), TMapPoint().color);
    // The label's half-transparent white background lies up and to the right.
    int lighter = 0;
    // Samples 12 x 10 = 120 pixels. White at half strength over the placeholder raises its
    // lightness from 226 to about 240, while the dark strokes of the label text do not count, so
    // only more than 20 lighter pixels are asked for.
    for (int dx = 10; dx < 22; ++dx) {
        for (int dy = -18; dy < -8; ++dy) {
            lighter += image.pixelColor(at.toPoint() + QPoint(dx, dy)).lightness() > placeholder.lightness() ? 1 : 0;
        }
    }
    QVERIFY2(lighter > 20, qPrintable(QString::number(lighter)));
}

void TMapViewWidgetTest::exportsTheViewAsJpeg() {
    auto view = makeBareView();
    view->setGridVisible(true);
    view->setScaleBarVisible(true);
    view->addTrack(systemGroup, trackBetweenPixels(*view, {60, 150}, {460, 150}, Qt::red, 4));
    QTemporaryDir folder;
    const QString file = folder.filePath("report-0.jpg");
    view->saveJpeg(file);

    QImage saved;
    QVERIFY(saved.load(file, "JPG"));
    QCOMPARE(saved.size(), QSize(512, 512));
    // The first sample lies on the track at y 150, the second 100 pixels below it, so an image
    // that is red all over fails too.
    QVERIFY(isRed(saved.pixelColor(300, 150)));
    QVERIFY(!isRed(saved.pixelColor(300, 250)));
}

void TMapViewWidgetTest::reportsAJpegThatCannotBeWritten() {
    auto view = makeBareView();
    QTemporaryDir folder;
    // A missing parent folder makes the write fail whatever rights the user running the test has.
    const QString file = folder.filePath("no such folder/map.jpg");
    try {
        view->saveJpeg(file);
        // Reached only when saveJpeg() returns without throwing.
        QFAIL("no error for an unwritable file");
    } catch (const TavError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(file), error.what());
    }
}

void TMapViewWidgetTest::dragsWithTheLeftButton() {
    auto view = makeBareView();
    QSignalSpy changed(view.get(), &TMapView::viewChanged);
    QSignalSpy zoomed(view.get(), &TMapView::zoomChanged);
    // Kept as a geographic position, because its pixel changes as the map is dragged.
    const TLatLon grabbed = view->pixelToLatLon(200, 200);

    sendMouse(*view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {200, 200});
    sendMouse(*view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {230, 210});
    sendMouse(*view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {260, 180});
    sendMouse(*view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {260, 180});

    // The grabbed place followed the pointer.
    const QPointF now = view->latLonToPixel(grabbed.latDeg, grabbed.lonDeg);
    // The tolerance covers only rounding in the conversions to degrees and back; a centre snapped
    // to whole pixels could fail it.
    QVERIFY(std::fabs(now.x() - 260.0) < 1e-6);
    QVERIFY(std::fabs(now.y() - 180.0) < 1e-6);
    // One signal for each of the two moves; the press and the release add none.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(zoomed.count(), 0);

    // Moving without a button pressed does not pan.
    const TLatLon centre = view->center();
    sendMouse(*view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {10, 10});
    QCOMPARE(view->center().lonDeg, centre.lonDeg);
    QCOMPARE(changed.count(), 2);
}

void TMapViewWidgetTest::zoomsWithTheWheelAroundThePointer() {
    auto view = makeBareView();
    QSignalSpy changed(view.get(), &TMapView::viewChanged);
    QSignalSpy zoomed(view.get(), &TMapView::zoomChanged);
    // Well away from the centre (256, 256), so that zooming about the centre would be noticed: the
    // place under the pointer would go from (100, 400) to (-56, 544).
    const QPointF pointer(100, 400);
    const TLatLon under = view->pixelToLatLon(pointer.x(), pointer.y());
    auto turnWheel = [&](int angle) {
        // Qt gives the wheel angle in eighths of a degree, so 120 is 15 degrees, one notch of a
        // common mouse.
        QWheelEvent event(pointer, view->mapToGlobal(pointer), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    };

    turnWheel(120);
    QCOMPARE(view->zoom(), 11);
    QCOMPARE(zoomed.count(), 1);
    // takeFirst() also removes the entry from the spy, which is why the count is 1 again after the
    // later step back to zoom 10.
    QCOMPARE(zoomed.takeFirst().at(0).toInt(), 11);
    // Zooming about the pointer changes both zoom and centre, yet must be reported as one change
    // of the view.
    QCOMPARE(changed.count(), 1);
    const QPointF after = view->latLonToPixel(under.latDeg, under.lonDeg);
    QVERIFY(std::fabs(after.x() - pointer.x()) < 1e-6);
    QVERIFY(std::fabs(after.y() - pointer.y()) < 1e-6);

    // A touchpad's small steps add up to one level per notch.
    turnWheel(-60);
    QCOMPARE(view->zoom(), 11);
    turnWheel(-60);
    QCOMPARE(view->zoom(), 10);
    QCOMPARE(zoomed.count(), 1);

    // At the closest zoom the wheel changes nothing, not even the centre.
    view->setZoom(TMapView::maxZoom);
    // setZoom() has just sent signals of its own; they must not be counted against the wheel.
    changed.clear();
    zoomed.clear();
    const TLatLon centre = view->center();
    turnWheel(120);
    QCOMPARE(view->zoom(), TMapView::maxZoom);
    QCOMPARE(view->center().lonDeg, centre.lonDeg);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(zoomed.count(), 0);
}

void TMapViewWidgetTest::reportsPointerAndButtons() {
    auto view = makeBareView();
    QSignalSpy moved(view.get(), &TMapView::pointerMoved);
    QSignalSpy released(view.get(), &TMapView::buttonReleased);
    sendMouse(*view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {12.7, 300.2});
    QCOMPARE(moved.count(), 1);
    // The fraction is dropped, not rounded: 12.7 is reported as 12.
    QCOMPARE(moved.at(0).at(0).toInt(), 12);
    QCOMPARE(moved.at(0).at(1).toInt(), 300);

    sendMouse(*view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {40, 50});
    sendMouse(*view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {40, 50});
    sendMouse(*view, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {41, 51});
    sendMouse(*view, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {41, 51});
    // Only the releases are reported, each with its button and the pointer's x and y.
    QCOMPARE(released.count(), 2);
    QCOMPARE(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(released.at(0).at(1).toInt(), 40);
    QCOMPARE(released.at(0).at(2).toInt(), 50);
    QCOMPARE(released.at(1).at(0).value<Qt::MouseButton>(), Qt::MiddleButton);
}

void TMapViewWidgetTest::signalsOnlyRealChanges() {
    auto view = makeBareView();
    QSignalSpy changed(view.get(), &TMapView::viewChanged);
    QSignalSpy zoomed(view.get(), &TMapView::zoomChanged);
    // The same values makeBareView() has set, so neither call may send a signal.
    view->setCenter(55.75, 37.62);
    view->setZoom(10);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(zoomed.count(), 0);
    view->setCenter(55.0, 37.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(zoomed.count(), 0);
    view->setZoom(12);
    // A new zoom sends both signals, while a new centre sends viewChanged alone.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(zoomed.count(), 1);
    // Centre set before the zoom survives the zoom change.
    QCOMPARE(view->center().latDeg, 55.0);
    QCOMPARE(view->center().lonDeg, 37.0);
}

void TMapViewWidgetTest::clampsZoomAndCentre() {
    auto view = makeBareView();
    view->setZoom(0);
    QCOMPARE(view->zoom(), TMapView::minZoom);
    view->setZoom(25);
    QCOMPARE(view->zoom(), TMapView::maxZoom);
    view->setCenter(89.0, 190.0);
    // Latitude is cut off at the limit of the Mercator projection, which runs to infinity at the
    // poles. Longitude wraps round instead: 190 - 360 = -170.
    QCOMPARE(view->center().latDeg, maxMercatorLatDeg);
    QCOMPARE(view->center().lonDeg, -170.0);
    // Drawing must still work with the view at the edge of the map and at the closest zoom.
    QCOMPARE(view->renderImage().size(), QSize(512, 512));
}

QTEST_MAIN(TMapViewWidgetTest)
#include "mapview_widget_test.moc"

// Pictures of the main window after a calculation with both zones, once on the
// map and once on the height-map picture, left in the working folder as
// main_window_map.png and main_window_height_map.png for a look, the map
// without its tile server as main_window_no_tile_server.png, the report in
// report/, and the zones
// as rasters on the 257 and 513 grids (zones_257_map.png, ...). The map
// tiles come from a local server that draws the land cover of the real tile.
// Also checks that every caption, button and value text fits its control.

#include "main_window_fixture.h"

#include "mapview_tile_server.h"
#include "ui/pictures/height_map_image.h"
#include "ui/mapview/map_view.h"
#include "ui/mapview/web_mercator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A map in the colours of a paper map: the land-cover class of every pixel,
// shaded by the slope of the terrain; sea beyond the tile.
class TLandCoverTiles {
public:
    explicit TLandCoverTiles(const THeightMap& map) : map_(map) {}

    QImage tile(const TTileKey& key) const
    {
        QImage image(tileSizePx, tileSizePx, QImage::Format_RGB32);
        for (int y = 0; y < tileSizePx; ++y)
            for (int x = 0; x < tileSizePx; ++x) {
                const TLatLon at = worldToLatLon(
                    {double(key.x) * tileSizePx + x + 0.5, double(key.y) * tileSizePx + y + 0.5}, key.zoom);
                image.setPixelColor(x, y, colourAt(at));
            }
        return image;
    }

private:
    QColor colourAt(TLatLon at) const
    {
        const double row = (at.latDeg - map_.tileLatMin) * 1200;
        const double column = (at.lonDeg - map_.tileLonMin) * 1200;
        const int r = int(std::lround(row));
        const int c = int(std::lround(column));
        if (r < 1 || c < 1 || r >= map_.mosaicLastRow || c >= map_.mosaicLastCol)
            return kColours[0];
        const std::uint8_t code = map_.coverMosaic(r, c);
        const QColor base = kColours[std::min<std::size_t>(code, kColours.size() - 1)];
        if (code == 0)
            return base;
        const double slope = map_.terrainMosaic(r, c - 1) - map_.terrainMosaic(r, c + 1) +
                             map_.terrainMosaic(r + 1, c) - map_.terrainMosaic(r - 1, c);
        const double light = std::clamp(1.0 + slope * 0.012, 0.8, 1.12);
        return QColor::fromRgbF(float(std::min(1.0, base.redF() * light)), float(std::min(1.0, base.greenF() * light)),
                                float(std::min(1.0, base.blueF() * light)));
    }

    static inline const std::array<QColor, 16> kColours{
        QColor(170, 211, 223), QColor(157, 198, 140), QColor(173, 209, 158), QColor(163, 204, 148),
        QColor(180, 214, 165), QColor(170, 206, 154), QColor(190, 220, 170), QColor(205, 230, 180),
        QColor(200, 215, 170), QColor(214, 226, 185), QColor(225, 235, 195), QColor(238, 240, 213),
        QColor(240, 233, 222), QColor(224, 223, 223), QColor(210, 205, 205), QColor(242, 239, 233),
    };

    const THeightMap& map_;
};

constexpr int kCheckBoxIndicator = 22;
constexpr int kButtonFrame = 6;
constexpr int kEditFrame = 8;

// Texts that do not fit their control, as "name: text".
QStringList clippedTexts(const QWidget& window)
{
    QStringList clipped;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        for (const QString& line : label->text().split('\n'))
            if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width())
                clipped << label->objectName() + ": " + line + QString(" %1>%2").arg(label->fontMetrics().horizontalAdvance(line)).arg(label->contentsRect().width());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const int room = button->width() - (qobject_cast<const QCheckBox*>(button) ? kCheckBoxIndicator : kButtonFrame);
        if (button->isVisible() && button->fontMetrics().horizontalAdvance(button->text()) > room)
            clipped << button->objectName() + ": " + button->text() + QString(" %1>%2").arg(button->fontMetrics().horizontalAdvance(button->text())).arg(room);
    }
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width() - kEditFrame)
            clipped << edit->objectName() + ": " + edit->text() + QString(" %1>%2").arg(edit->fontMetrics().horizontalAdvance(edit->text())).arg(edit->width());
    return clipped;
}

// Some pixel of the area is near fuchsia, the colour of the zone of station 2.
bool hasFuchsia(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 90 && c.blue() > 200)
                return true;
        }
    return false;
}

}  // namespace

class TUnit1ScreenshotTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWorkFolder> work;
    std::unique_ptr<TScriptedDialogService> dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TTestTileServer> server;
    THeightMap landCover;
    QString pictureFolder;  // the test's own working folder

    void calculate(bool heightMap)
    {
        QTest::mouseClick(&button(*form, "Button1"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        for (const char* box : {"CheckBox2", "CheckBox3"})
            checkBox(*form, box).setChecked(true);
        checkBox(*form, "CheckBox1").setChecked(heightMap);
        QTest::mouseClick(&button(*form, "Button2"), Qt::LeftButton);
        QVERIFY(waitForCommand(*form));
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
        QVERIFY(label(*form, "Label1").isVisible());
        QVERIFY(label(*form, "Label2").isVisible());
    }

    QImage shoot(QWidget& area, QPoint pointer, const QString& file)
    {
        QTest::mouseMove(&area, pointer);
        QTest::qWait(200);
        const QImage shot = form->grab().toImage();
        shot.save(pictureFolder + "/" + file);
        return shot;
    }

private slots:
    void initTestCase()
    {
        SKIP_WITHOUT_SHARED_GEODATA();
        pictureFolder = QDir::currentPath();
        work = std::make_unique<TWorkFolder>(true);
        landCover = hgtMap(work->geoDataPath(), TMapEdges{57.999, 57.0, 11.999, 11.0});
        server = std::make_unique<TTestTileServer>([this](const TTileKey& key) {
            return TLandCoverTiles(landCover).tile(key);
        });

        TInputData input = realTileLink();
        input.longitude = {0, 11.68, 11.95};  // the view then stays on the tile
        input.mapProvider = "OpenStreetMap Standard";
        work->configure(input);
        dialogs = std::make_unique<TScriptedDialogService>();
        form = std::make_unique<TForm1>(*dialogs);
        auto& map = widget<TMapView>(*form, "MapView1");
        map.setCacheFolder(work->path() + "/Cache/");
        map.addProvider(server->provider("OpenStreetMap Standard", "landcover"));
        form->providerClick("OpenStreetMap Standard");
        // The window fits itself to the screen (800 x 600 offscreen); the
        // pictures show it whole.
        form->resize(form->maximumSize());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(server->requests().size() >= visibleTiles(map.viewport()).size(), 20000);
        QTest::qWait(500);
    }

    void cleanupTestCase()
    {
        form.reset();
        server.reset();
        dialogs.reset();
        work.reset();
    }

    void windowAfterBothZonesOnTheMap()
    {
        calculate(false);
        auto& map = widget<TMapView>(*form, "MapView1");
        const QImage shot = shoot(map, QPoint(330, 230), "main_window_map.png");
        QCOMPARE(shot.size(), form->size() * form->devicePixelRatio());
        const QPoint mapCorner = map.mapTo(form.get(), QPoint(0, 0));
        QVERIFY(hasFuchsia(shot, QRect(mapCorner, QSize(512, 512))));
        QCOMPARE(clippedTexts(*form), QStringList());
    }

    // The report of that calculation, left as report/TAV_report.htm with its
    // pictures for a look in a browser.
    void reportOfTheCalculation()
    {
        const QString base = pictureFolder + "/report/TAV_report";
        dialogs->queueAnswer(base);
        menuItem(*form, "MenuItem14").trigger();
        QCOMPARE(dialogs->texts(TDialogKind::error), QStringList());
        QVERIFY(QFile::exists(base + ".htm"));
    }

    // With the tile server gone the map says so in a corner and shows what it
    // holds; the server then comes back for the tests that follow.
    void mapWithoutTheTileServer()
    {
        auto& map = widget<TMapView>(*form, "MapView1");
        server->stop();
        map.setZoom(map.zoom() + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!map.isServerReachable(), 20000);
        shoot(map, QPoint(330, 230), "main_window_no_tile_server.png");
        QVERIFY(server->restart());
        map.setZoom(map.zoom() - 1);
    }

    void windowAfterBothZonesOnTheHeightMap()
    {
        calculate(true);
        auto& image = widget<QWidget>(*form, "Image1");
        QVERIFY(image.isVisible());
        const QImage shot = shoot(image, QPoint(330, 230), "main_window_height_map.png");
        const QPoint corner = image.mapTo(form.get(), QPoint(0, 0));
        QVERIFY(hasFuchsia(shot, QRect(corner, QSize(512, 512))));
        QVERIFY(label(*form, "Label74").text().startsWith("Высота : "));
        QCOMPARE(clippedTexts(*form), QStringList());
    }

    // Both zones as rasters on the finer grids, computed once per grid with the
    // height-map picture shown; the picture and the map, which gets the rasters
    // too, are left as zones_<side>_height_map.png and zones_<side>_map.png.
    void zoneRastersOnFineGrids_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("side");
        QTest::newRow("257") << 3 << 257;
        QTest::newRow("513") << 4 << 513;
    }

    void zoneRastersOnFineGrids()
    {
        QFETCH(int, item);
        QFETCH(int, side);
        auto& grids = widget<QComboBox>(*form, "ZoneGridBox");
        grids.setCurrentIndex(item);
        emit grids.activated(item);
        calculate(true);
        QCOMPARE(form->session().zoneGrid().side, side);
        auto& image = widget<THeightMapImage>(*form, "Image1");
        const QString name = QStringLiteral("zones_%1_").arg(side);
        QVERIFY(image.picture().save(pictureFolder + "/" + name + "height_map.png"));
        const QImage map = widget<TMapView>(*form, "MapView1").renderImage();
        QVERIFY(map.save(pictureFolder + "/" + name + "map.png"));
        QVERIFY(hasFuchsia(map, map.rect()));
        // The stations stay on top of the zones.
        const THeightMap& heights = form->session().heightMap();
        const TInputData& input = form->session().inputData();
        const QPoint station1 = heightMapPixel(heights, input.latitude[1], input.longitude[1]);
        QCOMPARE(image.picture().pixelColor(station1 + QPoint(3, 0)), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TUnit1ScreenshotTest)
#include "main_window_screenshot_test.moc"

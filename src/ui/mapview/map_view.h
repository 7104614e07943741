#pragma once
// TMapView: a tiled web map widget (Web Mercator, zoom 1 to 19).
//
// Tiles come from one provider of a table (four standard ones, more may be
// added), are downloaded in the background (a few requests at a time, requests
// for tiles that left the view are aborted, failed tiles are tried again later)
// and kept in a disk cache, one file per tile under
// <cache folder>/<provider id>/<zoom>/<x>/<y>.tile, which is read before the
// network is asked, so the map works offline where it was seen before. While a
// tile is missing, a lower-zoom tile is shown enlarged, or a neutral placeholder.
// While the tile server gives no answer, a corner of the map says so.
//
// Over the tiles: a coordinate grid, a scale bar at the bottom left and the
// overlay items (labelled points, tracks, pictures) in numbered groups.
//
// The mouse wheel zooms around the pointer; the left button drags the map.
// Positions are in degrees, view pixels count from the top-left corner.
// Lives in the GUI thread; not thread-safe.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "ui/mapview/lat_lon.h"
#include "ui/mapview/map_overlays.h"
#include "ui/mapview/tile_provider.h"
#include "ui/mapview/web_mercator.h"

class TTileSource;

class TMapView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int zoom READ zoom WRITE setZoom NOTIFY zoomChanged)

public:
    static constexpr int minZoom = 1;
    static constexpr int maxZoom = 19;

    // Starts 512 x 512, zoom 1, centre 0° 0°, provider "OpenStreetMap Standard",
    // active, no disk cache until a folder is set and the cache is switched on.
    explicit TMapView(QWidget* parent = nullptr);
    ~TMapView() override;

    // --- Tile source ---
    // Names of the providers in the table, standard ones first.
    QStringList providerNames() const;
    // Selects a provider by its name. An unknown name (the empty one included)
    // selects none: the map then shows placeholders only. Returns whether the
    // name was known.
    bool setProvider(const QString& name);
    // The selected provider's name, empty when none is selected.
    QString providerName() const;
    // Adds a provider to the table (or replaces the one of the same name).
    // Throws TavError when its id or address is unusable.
    void addProvider(const TTileProvider& provider);

    // False once a request got no answer from the tile server, until one does
    // or another provider is chosen.
    bool isServerReachable() const;

    // An inactive view draws no tiles and downloads nothing.
    void setActive(bool active);
    bool isActive() const;

    // Folder of the disk cache, e.g. geoDataPath + "Cache/"; created on the
    // first tile written. The cache is used only while it is switched on.
    void setCacheFolder(const QString& folder);
    QString cacheFolder() const;
    void setDiskCacheEnabled(bool enabled);
    bool isDiskCacheEnabled() const;

    // --- View ---
    int zoom() const;
    // Clamped to minZoom..maxZoom; keeps the centre. Emits zoomChanged and
    // viewChanged when the zoom changes.
    void setZoom(int zoom);
    // Latitude clamped to ±85.0511°, longitude normalised. Emits viewChanged
    // when the centre moves.
    void setCenter(double latDeg, double lonDeg);
    TLatLon center() const;
    TMapViewport viewport() const;

    TLatLon pixelToLatLon(double xPx, double yPx) const;
    QPointF latLonToPixel(double latDeg, double lonDeg) const;
    // North and west of the top-left corner, south and east of the bottom-right
    // one; west -180 and east 180 when the view is wider than the world or
    // straddles the 180° meridian.
    TGeoBounds visibleArea() const;

    // --- Overlays ---
    void addPoint(int groupId, const TMapPoint& point);
    void addTrack(int groupId, const TMapTrack& track);
    void addImage(int groupId, const TMapImage& image);
    void setCornerImage(int groupId, const QImage& image);
    void removeGroup(int groupId);
    int overlayCount(int groupId) const;
    // A faded group is drawn pale and grey, as out of date, until unfaded.
    void setGroupFaded(int groupId, bool faded);
    bool isGroupFaded(int groupId) const;

    // A hint drawn over the map until it is set again (empty: none), such as
    // what to do when the terrain data are missing; shown below the notice of
    // an unreachable tile server.
    void setHint(const QString& text);
    // The text drawn over the map now: the tile server's state and the hint.
    QString notice() const;

    // Coordinate grid and scale bar, both shown by default.
    void setGridVisible(bool visible);
    void setScaleBarVisible(bool visible);

    // --- Export ---
    // The view as it is on screen (tiles, grid, scale bar, overlays), at the
    // widget's size.
    QImage renderImage();
    // Writes renderImage() as a JPEG file. Throws TavError naming the file when
    // it cannot be written.
    void saveJpeg(const QString& fileName);

signals:
    // The centre or the zoom changed (drag, wheel, setCenter, setZoom).
    void viewChanged();
    void zoomChanged(int zoom);
    // The pointer moved to view pixel (x, y); while dragging it may leave the view.
    void pointerMoved(int x, int y);
    void buttonReleased(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QSize sizeHint() const override;

private:
    void paintMap(QPainter& painter);
    // Whether some tile of the view was there to draw.
    bool paintTiles(QPainter& painter, const TMapViewport& view);
    // Whether a cached tile of another zoom stood in.
    bool paintStandIn(QPainter& painter, const QRectF& target, const TTileKey& key);
    void moveTo(TLatLon centre, int zoom);
    void showServerReachable(bool reachable);
    std::optional<std::size_t> findProvider(const QString& name) const;

    std::vector<TTileProvider> providers_;
    std::optional<std::size_t> provider_;
    std::unique_ptr<TTileSource> tiles_;
    TMapOverlays overlays_;
    TLatLon centre_;
    int zoom_ = minZoom;
    bool active_ = true;
    bool serverReachable_ = true;
    bool tilesShown_ = false;
    QString hint_;
    bool gridVisible_ = true;
    bool scaleBarVisible_ = true;
    std::optional<QPointF> dragFrom_;
    int wheelAngle_ = 0;
};

#include "ui/mapview/map_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "base/tav_error.h"
#include "ui/mapview/coordinate_grid.h"
#include "ui/mapview/scale_bar.h"
#include "ui/mapview/tile_source.h"

namespace {

const QColor placeholderColour(229, 227, 223);
const QColor placeholderEdgeColour(214, 212, 207);
// How far up a missing tile looks for an enlarged stand-in, in memory or in the
// disk cache (a 2^6 = 64-fold enlargement still shows where things are).
constexpr int standInLevelsUp = 6;
// Qt gives wheel angles in eighths of a degree, so 120 is the 15 degrees of a usual mouse notch.
constexpr int wheelStepAngle = 120;
// What the map says when the tile server does not answer: whether the view
// shows tiles from the cache or nothing at all.
QString noServerNotice(bool tilesShown) {
    return tilesShown ? QStringLiteral("Нет связи с сервером карт: показан кэш")
                      : QStringLiteral("Нет связи с сервером карт, в кэше этого места нет");
}

}  // namespace

TMapView::TMapView(QWidget* parent)
    : QWidget(parent), providers_(standardTileProviders()), provider_(0), tiles_(std::make_unique<TTileSource>()) {
    // Must name the same entry as provider_, which starts at index 0, so the standard table may
    // not be empty.
    tiles_->setProvider(providers_.front());
    // update() only schedules a paint, so a burst of arriving tiles is merged into few repaints.
    connect(tiles_.get(), &TTileSource::tileReady, this, qOverload<>(&QWidget::update));
    connect(tiles_.get(), &TTileSource::serverReachableChanged, this, &TMapView::showServerReachable);
    // Without tracking Qt sends move events only while a button is held, and pointerMoved would
    // stay silent otherwise.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintMap has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    resize(sizeHint());
}

// Defined here because the header only forward-declares TTileSource, and unique_ptr needs the
// complete type to delete it.
TMapView::~TMapView() = default;

QSize TMapView::sizeHint() const { return {512, 512}; }

// --- Tile source ---

QStringList TMapView::providerNames() const {
    QStringList names;
    for (const TTileProvider& provider : providers_) {
        names << provider.name;
    }
    return names;
}

// Gives an index rather than a pointer, since an index survives the table growing in addProvider.
std::optional<std::size_t> TMapView::findProvider(const QString& name) const {
    const auto found = std::find_if(providers_.begin(), providers_.end(),
                                    [&](const TTileProvider& provider) { return provider.name == name; });
    if (found == providers_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - providers_.begin());
}

bool TMapView::setProvider(const QString& name) {
    const auto index = findProvider(name);
    // Two empty optionals compare equal, so a second unknown name in a row changes nothing and
    // causes no repaint.
    if (index != provider_) {
        provider_ = index;
        tiles_->setProvider(index ? std::optional(providers_[*index]) : std::nullopt);
        update();
    }
    return index.has_value();
}

QString TMapView::providerName() const { return provider_ ? providers_[*provider_].name : QString(); }

void TMapView::addProvider(const TTileProvider& provider) {
    checkTileProvider(provider);
    // The id names the cache folder, so two providers sharing one would mix their tiles. An entry
    // of the same name is passed over, as it is about to be replaced. Throwing here leaves the
    // table untouched.
    const auto sameId = std::find_if(providers_.begin(), providers_.end(), [&](const TTileProvider& other) {
        return other.id == provider.id && other.name != provider.name;
    });
    if (sameId != providers_.end()) {
        throw TavError("Поставщик карты \"" + provider.name.toStdString() + "\": папка кэша \"" +
                       provider.id.toStdString() + "\" уже занята поставщиком \"" + sameId->name.toStdString() +
                       "\"");
    }
    const auto index = findProvider(provider.name);
    if (!index) {
        providers_.push_back(provider);
        return;
    }
    // Replaced in place, so provider_ keeps pointing at the right entry. If that entry is the
    // selected one, the tile source must also be given the new definition.
    providers_[*index] = provider;
    if (index == provider_) {
        tiles_->setProvider(provider);
        update();
    }
}

bool TMapView::isServerReachable() const { return serverReachable_; }

void TMapView::showServerReachable(bool reachable) {
    serverReachable_ = reachable;
    update();
}

void TMapView::setHint(const QString& text) {
    hint_ = text;
    update();
}

// tilesShown_ comes from the latest paint, so between paints the text describes the picture last
// drawn.
QString TMapView::notice() const {
    QStringList lines;
    if (!serverReachable_) lines << noServerNotice(tilesShown_);
    if (!hint_.isEmpty()) lines << hint_;
    return lines.join('\n');
}

void TMapView::setActive(bool active) {
    if (active != active_) {
        active_ = active;
        // The repaint is also what ends the downloads: an inactive view hands the tile source an
        // empty list of missing tiles.
        update();
    }
}

bool TMapView::isActive() const { return active_; }

void TMapView::setCacheFolder(const QString& folder) { tiles_->diskCache().setFolder(folder); }

QString TMapView::cacheFolder() const { return tiles_->diskCache().folder(); }

void TMapView::setDiskCacheEnabled(bool enabled) { tiles_->diskCache().setEnabled(enabled); }

bool TMapView::isDiskCacheEnabled() const { return tiles_->diskCache().isEnabled(); }

// --- View ---

int TMapView::zoom() const { return zoom_; }

void TMapView::setZoom(int zoom) { moveTo(centre_, zoom); }

void TMapView::setCenter(double latDeg, double lonDeg) { moveTo({latDeg, lonDeg}, zoom_); }

TLatLon TMapView::center() const { return centre_; }

TMapViewport TMapView::viewport() const { return {centre_, zoom_, width(), height()}; }

// Compares the values after clamping, so setZoom(25) on a map already at 19 emits nothing. Both
// members are stored before any signal goes out, so a slot that reads the view sees the new centre
// and zoom together. A zoom change emits zoomChanged first, then viewChanged.
void TMapView::moveTo(TLatLon centre, int zoom) {
    const TLatLon newCentre{clampLatDeg(centre.latDeg), normalizeLonDeg(centre.lonDeg)};
    const int newZoom = std::clamp(zoom, minZoom, maxZoom);
    const bool zoomMoved = newZoom != zoom_;
    const bool centreMoved = newCentre.latDeg != centre_.latDeg || newCentre.lonDeg != centre_.lonDeg;
    centre_ = newCentre;
    zoom_ = newZoom;
    if (!zoomMoved && !centreMoved) {
        return;
    }
    update();
    if (zoomMoved) {
        emit zoomChanged(zoom_);
    }
    emit viewChanged();
}

TLatLon TMapView::pixelToLatLon(double xPx, double yPx) const { return viewPixelToLatLon(viewport(), xPx, yPx); }

QPointF TMapView::latLonToPixel(double latDeg, double lonDeg) const {
    const TWorldPoint pixel = latLonToViewPixel(viewport(), {latDeg, lonDeg});
    return {pixel.x, pixel.y};
}

TGeoBounds TMapView::visibleArea() const { return visibleBounds(viewport()); }

// --- Overlays ---

void TMapView::addPoint(int groupId, const TMapPoint& point) {
    overlays_.add(groupId, point);
    update();
}

void TMapView::addTrack(int groupId, const TMapTrack& track) {
    overlays_.add(groupId, track);
    update();
}

void TMapView::addImage(int groupId, const TMapImage& image) {
    overlays_.add(groupId, image);
    update();
}

void TMapView::setCornerImage(int groupId, const QImage& image) {
    overlays_.setCornerImage(groupId, image);
    update();
}

void TMapView::removeGroup(int groupId) {
    overlays_.removeGroup(groupId);
    update();
}

int TMapView::overlayCount(int groupId) const { return overlays_.count(groupId); }

void TMapView::setGroupFaded(int groupId, bool faded) {
    overlays_.setFaded(groupId, faded);
    update();
}

bool TMapView::isGroupFaded(int groupId) const { return overlays_.isFaded(groupId); }

void TMapView::setGridVisible(bool visible) {
    gridVisible_ = visible;
    update();
}

void TMapView::setScaleBarVisible(bool visible) {
    scaleBarVisible_ = visible;
    update();
}

// --- Drawing ---

void TMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintMap(painter);
}

QImage TMapView::renderImage() {
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintMap(painter);
    return image;
}

void TMapView::saveJpeg(const QString& fileName) {
    if (!renderImage().save(fileName, "JPG", 90)) {
        throw TavError("Не удалось записать изображение карты в файл " + fileName.toStdString());
    }
}

void TMapView::paintMap(QPainter& painter) {
    const TMapViewport view = viewport();
    painter.fillRect(rect(), placeholderColour);
    // Must come before notice() is called below, which words the server message by tilesShown_.
    tilesShown_ = paintTiles(painter, view);
    if (gridVisible_) {
        paintCoordinateGrid(painter, view);
    }
    overlays_.setNotice(notice());
    overlays_.paint(painter, view);
    if (scaleBarVisible_) {
        paintScaleBar(painter, view);
    }
}

bool TMapView::paintTiles(QPainter& painter, const TMapViewport& view) {
    std::vector<TTileKey> missing;
    bool shown = false;
    if (active_ && provider_) {
        for (const TTilePlacement& placement : visibleTiles(view)) {
            const QRectF target(placement.leftPx, placement.topPx, tileSizePx, tileSizePx);
            if (const auto image = tiles_->tile(placement.key)) {
                painter.drawImage(target.topLeft(), *image);
                shown = true;
                continue;
            }
            shown = paintStandIn(painter, target, placement.key) || shown;
            // A view wider than the world can show the same tile in several places; it is
            // requested once.
            if (std::find(missing.begin(), missing.end(), placement.key) == missing.end()) {
                missing.push_back(placement.key);
            }
        }
    }
    // Called even when nothing is missing, so that the source can drop requests that the view no
    // longer needs.
    tiles_->request(missing);
    return shown;
}

bool TMapView::paintStandIn(QPainter& painter, const QRectF& target, const TTileKey& key) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The nearest ancestor is tried first, being the least enlarged. The bound by key.zoom stops
    // the search at zoom 0, which has no parent.
    for (int levelsUp = 1; levelsUp <= std::min(standInLevelsUp, key.zoom); ++levelsUp) {
        const auto ancestor = tiles_->tile(ancestorTile(key, levelsUp));
        if (!ancestor) {
            continue;
        }
        const double part = static_cast<double>(tileSizePx) / (1 << levelsUp);
        // The low bits of the key locate the tile inside its ancestor. Two levels up the mask is 3
        // and a part is a quarter of the side: x = 13 gives 13 & 3 = 1, the second quarter from
        // the left.
        const int mask = (1 << levelsUp) - 1;
        painter.drawImage(target, *ancestor, QRectF((key.x & mask) * part, (key.y & mask) * part, part, part));
        painter.restore();
        return true;
    }
    // Zooming out: the four tiles of the next level may still be in memory.
    bool drewChild = false;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            // Each tile splits into columns 2x and 2x + 1 of the next zoom, and rows likewise: x =
            // 5 gives 10 and 11. Quarters not found keep the placeholder colour already painted.
            const auto child = tiles_->tileInMemory({key.zoom + 1, 2 * key.x + dx, 2 * key.y + dy});
            if (child) {
                const double half = tileSizePx / 2.0;
                painter.drawImage(QRectF(target.left() + dx * half, target.top() + dy * half, half, half), *child);
                drewChild = true;
            }
        }
    }
    if (!drewChild) {
        painter.setPen(QPen(placeholderEdgeColour, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target);
    }
    painter.restore();
    return drewChild;
}

// --- Mouse ---

void TMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Holding a value also marks that a drag is in progress.
        dragFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    if (dragFrom_) {
        const QPointF shift = position - *dragFrom_;
        // The start moves along with the pointer, so each event shifts the map only by the
        // distance since the previous one.
        dragFrom_ = position;
        moveTo(centreAfterDrag(viewport(), shift.x(), shift.y()), zoom_);
    }
    // During a drag the position can be negative. Rounding down turns -0.5 into -1, where a plain
    // cast would give 0, a pixel inside the view.
    emit pointerMoved(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragFrom_) {
        dragFrom_.reset();
        setCursor(Qt::OpenHandCursor);
    }
    const QPointF position = event->position();
    // Emitted for every button, and after a drag as well as after a plain click.
    emit buttonReleased(event->button(), static_cast<int>(std::floor(position.x())),
                        static_cast<int>(std::floor(position.y())));
}

void TMapView::wheelEvent(QWheelEvent* event) {
    // Touchpads send small steps; a zoom level is taken per full wheel notch.
    wheelAngle_ += event->angleDelta().y();
    // Division truncates toward zero and the remainder keeps its sign for the next event: three
    // steps of 50 add up to 150, which gives one level and leaves 30; -150 gives -1 and leaves
    // -30.
    const int steps = wheelAngle_ / wheelStepAngle;
    wheelAngle_ -= steps * wheelStepAngle;
    const int newZoom = std::clamp(zoom_ + steps, minZoom, maxZoom);
    if (newZoom != zoom_) {
        const QPointF position = event->position();
        // viewport() still holds the old zoom here, which is what the new centre is worked out
        // from.
        moveTo(centreAfterZoomAt(viewport(), newZoom, position.x(), position.y()), newZoom);
    }
    // Accepted even when the zoom stays put, so that the wheel does not go on to scroll a parent
    // widget.
    event->accept();
}

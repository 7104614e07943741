/*
 * Joins memory cache, disk cache and downloader into one supply of decoded tiles. A lookup tries
 * memory, then disk, and does not start a download; the caller passes what it lacks to request.
 * Arriving data is decoded, saved to disk and memory, and announced by tileReady. The same signal
 * fires when a retry delay ends, since the downloader waits to be asked again.
 */
#include "ui/mapview/tile_source.h"

namespace {

// About 50 MB of decoded 256 x 256 tiles: several screens at several zooms.
constexpr int memoryTileCount = 200;

}  // namespace

// Images are inserted at QCache's default cost of 1, so the limit counts tiles, not bytes.
TTileSource::TTileSource(QObject* parent) : QObject(parent), downloader_(this), memory_(memoryTileCount) {
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &TTileSource::tileReady);
    connect(&downloader_, &TTileDownloader::tileDownloaded, this, &TTileSource::keep);
    connect(&downloader_, &TTileDownloader::serverReachableChanged, this, &TTileSource::serverReachableChanged);
    connect(&downloader_, &TTileDownloader::tileFailed, this,
            [this](const TTileKey&, int retryInMs) { scheduleRetry(retryInMs); });
}

void TTileSource::setProvider(const std::optional<TTileProvider>& provider) {
    // Reset comes first so that no reply of the old provider can reach keep and be stored under
    // the new id. The memory cache must go too, as its keys do not contain the provider.
    downloader_.reset();
    memory_.clear();
    provider_ = provider;
}

TTileDiskCache& TTileSource::diskCache() { return diskCache_; }

const TTileDiskCache& TTileSource::diskCache() const { return diskCache_; }

std::optional<QImage> TTileSource::tileInMemory(const TTileKey& key) const {
    if (const QImage* image = memory_.object(tileHash(key))) {
        // Returned by value because the cache owns its object and may delete it on a later insert.
        return *image;
    }
    return std::nullopt;
}

std::optional<QImage> TTileSource::tile(const TTileKey& key) {
    if (!provider_) {
        return std::nullopt;
    }
    if (auto image = tileInMemory(key)) {
        return image;
    }
    const auto data = diskCache_.read(provider_->id, key);
    if (!data) {
        // Also the path for a tile that is simply absent; a file that fails to decode below
        // likewise yields no image, so the caller can request the tile anew.
        return std::nullopt;
    }
    auto image = decode(*data);
    if (image) {
        memory_.insert(tileHash(key), new QImage(*image));
    }
    return image;
}

void TTileSource::request(const std::vector<TTileKey>& missing) {
    std::vector<TTileRequest> requests;
    if (provider_) {
        for (const TTileKey& key : missing) {
            requests.push_back({key, tileUrl(*provider_, key)});
        }
    }
    // Called even with an empty list, which stops the downloads still running.
    downloader_.fetch(requests);
}

void TTileSource::keep(const TTileKey& key, const QByteArray& data) {
    // Decoding comes before the disk write, so an error page sent with status 200 is not cached.
    // The failure report leads back through tileFailed to scheduleRetry.
    auto image = decode(data);
    if (!image || !provider_) {
        downloader_.reportFailure(key);
        return;
    }
    diskCache_.write(provider_->id, key, data);
    memory_.insert(tileHash(key), new QImage(*image));
    emit tileReady();
}

void TTileSource::scheduleRetry(int delayMs) {
    // One timer serves all failed tiles and keeps the earliest wake-up: with 8 s left a new 2 s
    // delay restarts it, with 1.5 s left it runs on.
    if (!retryTimer_.isActive() || retryTimer_.remainingTime() > delayMs) {
        retryTimer_.start(delayMs);
    }
}

std::optional<QImage> TTileSource::decode(const QByteArray& data) const {
    QImage image;
    if (!image.loadFromData(data) || image.isNull()) {
        return std::nullopt;
    }
    // Servers may send other sizes, such as 512 pixels; callers get one size and one format
    // regardless.
    if (image.size() != QSize(tileSizePx, tileSizePx)) {
        image = image.scaled(tileSizePx, tileSizePx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

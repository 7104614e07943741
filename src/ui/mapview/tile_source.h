#pragma once
// Where the map view gets its tiles: a memory cache of decoded tiles, then the
// disk cache, then the network. Downloaded tiles are checked to be pictures
// before they are kept; tileReady asks the view to draw again (a tile arrived,
// or a failed tile may now be retried); serverReachableChanged tells whether
// the tile server answers (tile_downloader.h). Lives in the GUI thread.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

#include "ui/mapview/tile_disk_cache.h"
#include "ui/mapview/tile_downloader.h"
#include "ui/mapview/tile_provider.h"

class TTileSource : public QObject {
    Q_OBJECT

public:
    explicit TTileSource(QObject* parent = nullptr);

    // No provider: no tiles at all.
    void setProvider(const std::optional<TTileProvider>& provider);
    TTileDiskCache& diskCache();
    const TTileDiskCache& diskCache() const;

    // The tile from memory or, failing that, from the disk cache.
    std::optional<QImage> tile(const TTileKey& key);
    // The tile only if it is already decoded in memory (cheap; for stand-ins).
    std::optional<QImage> tileInMemory(const TTileKey& key) const;
    // The tiles still missing, most wanted first; anything else being
    // downloaded is aborted.
    void request(const std::vector<TTileKey>& missing);

signals:
    void tileReady();
    void serverReachableChanged(bool reachable);

private:
    void keep(const TTileKey& key, const QByteArray& data);
    void scheduleRetry(int delayMs);
    std::optional<QImage> decode(const QByteArray& data) const;

    std::optional<TTileProvider> provider_;
    TTileDiskCache diskCache_;
    TTileDownloader downloader_;
    QCache<quint64, QImage> memory_;
    QTimer retryTimer_;
};

/*
 * Stores and fetches raw tile bytes under a path built from provider and tile key. Reading and
 * writing both pass the same usability check first, and any failure simply looks like a missing
 * tile to the caller. The bytes are not decoded here, so judging whether they form a picture is
 * left to the user of the cache.
 */
#include "ui/mapview/tile_disk_cache.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

void TTileDiskCache::setFolder(const QString& folder) { folder_ = folder; }

QString TTileDiskCache::folder() const { return folder_; }

void TTileDiskCache::setEnabled(bool enabled) { enabled_ = enabled; }

bool TTileDiskCache::isEnabled() const { return enabled_; }

bool TTileDiskCache::isUsable(const TTileKey& key) const {
    return enabled_ && !folder_.isEmpty() && isValidTile(key);
}

// Does no checking of its own; read and write call isUsable before they come here.
QString TTileDiskCache::tilePath(const QString& providerId, const TTileKey& key) const {
    return QDir(folder_).filePath(QStringLiteral("%1/%2/%3/%4.tile")
                                      .arg(providerId)
                                      .arg(key.zoom)
                                      .arg(key.x)
                                      .arg(key.y));
}

std::optional<QByteArray> TTileDiskCache::read(const QString& providerId, const TTileKey& key) const {
    if (!isUsable(key)) {
        return std::nullopt;
    }
    QFile file(tilePath(providerId, key));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    // An empty file counts as a miss, so the tile can be fetched again.
    if (data.isEmpty()) {
        return std::nullopt;
    }
    return data;
}

void TTileDiskCache::write(const QString& providerId, const TTileKey& key, const QByteArray& data) const {
    if (!isUsable(key)) {
        return;
    }
    const QString path = tilePath(providerId, key);
    // QSaveFile does not create folders, so the zoom and column folders must exist before it
    // opens.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return;
    }
    QSaveFile file(path);
    // After a short write commit is skipped, and the destructor then discards the temporary file
    // and leaves an earlier tile in place.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size()) {
        file.commit();
    }
}

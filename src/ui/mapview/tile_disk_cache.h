#pragma once
// The disk cache of map tiles: one file per tile,
// <folder>/<provider id>/<zoom>/<x>/<y>.tile, holding the bytes as the server
// sent them. Paths are built only from the provider's checked id and integers.
// Writing is best effort: a read-only or full disk leaves the map working from
// the network, so write failures are not reported. Files are replaced whole
// (written aside, then renamed), so a crash never leaves half a tile.
// Without a folder, while switched off, or for a key outside the tile grid,
// nothing is read or written.

#include <QByteArray>
#include <QString>
#include <optional>

#include "ui/mapview/tile_grid.h"

class TTileDiskCache {
public:
    void setFolder(const QString& folder);
    QString folder() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;

    std::optional<QByteArray> read(const QString& providerId, const TTileKey& key) const;
    void write(const QString& providerId, const TTileKey& key, const QByteArray& data) const;
    QString tilePath(const QString& providerId, const TTileKey& key) const;

private:
    bool isUsable(const TTileKey& key) const;

    QString folder_;
    bool enabled_ = false;
};

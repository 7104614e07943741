#pragma once
// A source of map tiles and the table of the four the program offers.
//
// The address template may hold {z}, {x}, {y} (zoom and tile column and row),
// {q} (the Bing quadkey) and {s} (a server number, (x + y) modulo serverCount,
// so each tile always comes from the same server and HTTP caches stay useful).
// The id names the provider's folder in the disk cache: it is fixed data, never
// the display name, and may hold only a-z, 0-9, '_' and '-' (1 to 32 characters).

#include <QString>
#include <QUrl>
#include <vector>

#include "ui/mapview/tile_grid.h"

struct TTileProvider {
    QString name;         // menu caption, e.g. "OpenStreetMap Standard"
    QString id;           // cache folder name, e.g. "osm"
    QString urlTemplate;  // e.g. "https://tile.openstreetmap.org/{z}/{x}/{y}.png"
    int serverCount = 1;  // values of {s}: 0 .. serverCount - 1
};

// "OpenStreetMap Standard", "Google Maps", "Google Satellite", "Virtual Earth Bing".
std::vector<TTileProvider> standardTileProviders();

// Throws TavError (Russian message naming the provider) when the id, the
// address template or the server count is unusable.
void checkTileProvider(const TTileProvider& provider);

// The address of one tile.
QUrl tileUrl(const TTileProvider& provider, const TTileKey& key);

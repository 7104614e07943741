/*
 * Holds the built-in list of tile servers, validates a provider description and turns a tile key
 * into an address. Validation and address building replace the same placeholders, so a template
 * that passes the check is tried in the form it will later be used. tileUrl does not validate
 * anything itself and relies on a provider that meets the rules of checkTileProvider.
 */
#include "ui/mapview/tile_provider.h"

#include <QRegularExpression>

#include "base/tav_error.h"

std::vector<TTileProvider> standardTileProviders() {
    return {
        {"OpenStreetMap Standard", "osm", "https://tile.openstreetmap.org/{z}/{x}/{y}.png", 1},
        {"Google Maps", "google_maps", "https://mt{s}.google.com/vt/lyrs=m&hl=ru&x={x}&y={y}&z={z}", 4},
        {"Google Satellite", "google_satellite", "https://mt{s}.google.com/vt/lyrs=s&hl=ru&x={x}&y={y}&z={z}", 4},
        {"Virtual Earth Bing", "bing_road", "https://ecn.t{s}.tiles.virtualearth.net/tiles/r{q}.png?g=1&mkt=ru-RU",
         4},
    };
}

void checkTileProvider(const TTileProvider& provider) {
    const std::string name = provider.name.toStdString();
    static const QRegularExpression safeId("^[a-z0-9_-]{1,32}$");
    // Checked first because the later messages identify the provider by this name.
    if (provider.name.trimmed().isEmpty()) {
        throw TavError("Поставщик карты без названия");
    }
    // The id becomes a folder in the cache path; the pattern admits no slash or dot, so it cannot
    // lead out of the cache folder.
    if (!safeId.match(provider.id).hasMatch()) {
        throw TavError("Поставщик карты \"" + name +
                       "\": имя папки кэша должно состоять из 1-32 символов a-z, 0-9, _ и -");
    }
    // The placeholders are filled before parsing because {s} may stand inside the host name. The
    // values describe tile 0, 0 at zoom 1, whose quadkey is "0".
    const QUrl sample(QString(provider.urlTemplate)
                          .replace("{z}", "1")
                          .replace("{x}", "0")
                          .replace("{y}", "0")
                          .replace("{q}", "0")
                          .replace("{s}", "0"));
    // {q} alone is enough, since a quadkey encodes zoom, column and row; otherwise all three must
    // be present, or different tiles would share an address.
    const bool addressesTiles = provider.urlTemplate.contains("{q}") ||
                                (provider.urlTemplate.contains("{x}") && provider.urlTemplate.contains("{y}") &&
                                 provider.urlTemplate.contains("{z}"));
    if (!sample.isValid() || (sample.scheme() != "https" && sample.scheme() != "http") || sample.host().isEmpty() ||
        !addressesTiles) {
        throw TavError("Поставщик карты \"" + name + "\": неверный адрес плиток " +
                       provider.urlTemplate.toStdString());
    }
    // tileUrl divides by this count, so zero must not get through.
    if (provider.serverCount < 1 || provider.serverCount > 64) {
        throw TavError("Поставщик карты \"" + name + "\": число серверов должно быть от 1 до 64");
    }
}

QUrl tileUrl(const TTileProvider& provider, const TTileKey& key) {
    // With four servers, the tile at x 6, y 3 goes to server 9 % 4 = 1. The key's coordinates must
    // not be negative, or the server number could be too.
    const int server = (key.x + key.y) % provider.serverCount;
    return QUrl(QString(provider.urlTemplate)
                    .replace("{z}", QString::number(key.zoom))
                    .replace("{x}", QString::number(key.x))
                    .replace("{y}", QString::number(key.y))
                    .replace("{q}", QString::fromStdString(quadKey(key)))
                    .replace("{s}", QString::number(server)));
}

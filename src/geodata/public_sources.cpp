/*
 * Builds the addresses of the public rasters and their attribution lines from a tile corner and a
 * base address, with no network access and no shared state. The caller chooses the base, so a
 * mirror with the same layout works as well as the defaults. The tile corner is spelled by the
 * same two helpers in the elevation and the land cover names.
 */
#include "geodata/public_sources.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/input_text.h"
#include "base/tav_error.h"

namespace {

// "N57" / "S09" and "E011" / "W080", zero-padded as both products name them.
std::string latitudeName(int latDeg) {
    char text[16];
    // The letter carries the sign and the digits the absolute value, so -9 gives "S09" and 0 gives
    // "N00".
    std::snprintf(text, sizeof text, "%c%02d", latDeg < 0 ? 'S' : 'N', std::abs(latDeg));
    return text;
}

std::string longitudeName(int lonDeg) {
    char text[16];
    // Three digits, as longitudes reach 180: -80 gives "W080" and 11 gives "E011".
    std::snprintf(text, sizeof text, "%c%03d", lonDeg < 0 ? 'W' : 'E', std::abs(lonDeg));
    return text;
}

// The callers add their own slash, so a base typed with or without one gives the same address.
std::string withoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Rounds down for negative degrees too: -80 gives -81, where integer division would cut towards
// zero and give -78, a corner east of the tile.
int floorToMultipleOf3(int degrees) { return static_cast<int>(std::floor(degrees / 3.0)) * 3; }

}  // namespace

std::string defaultDemBase(TDemProduct product) {
    return product == TDemProduct::Glo30 ? "https://copernicus-dem-30m.s3.amazonaws.com"
                                         : "https://copernicus-dem-90m.s3.amazonaws.com";
}

std::string defaultWorldCoverBase() { return "https://esa-worldcover.s3.eu-central-1.amazonaws.com"; }

TDemProduct demProductByName(const std::string& name, const std::string& what) {
    // The match is exact, so "GLO30" is refused.
    if (name == "glo30") return TDemProduct::Glo30;
    if (name == "glo90") return TDemProduct::Glo90;
    throw TavError(what + ": " + quotedExcerpt(name) + " — нужно glo30 или glo90.");
}

std::string demTileFolder(TDemProduct product, TTileCorner tile) {
    return std::string("Copernicus_DSM_COG_") + (product == TDemProduct::Glo30 ? "10_" : "30_") +
           latitudeName(tile.latDeg) + "_00_" + longitudeName(tile.lonDeg) + "_00_DEM";
}

std::string demTileUrl(const std::string& base, TDemProduct product, TTileCorner tile) {
    // The same name serves twice in the address, as the folder and as the file in it.
    const std::string name = demTileFolder(product, tile);
    return withoutTrailingSlash(base) + "/" + name + "/" + name + ".tif";
}

std::string demTileListUrl(const std::string& base) { return withoutTrailingSlash(base) + "/tileList.txt"; }

std::string worldCoverUrl(const std::string& base, TTileCorner tile) {
    // Tile N57 E011 lies in the file cornered at N57E009, since 11 rounds down to 9.
    return withoutTrailingSlash(base) + "/v200/2021/map/ESA_WorldCover_10m_2021_v200_" +
           latitudeName(floorToMultipleOf3(tile.latDeg)) + longitudeName(floorToMultipleOf3(tile.lonDeg)) + "_Map.tif";
}

std::string demAttribution(TDemProduct product) {
    return std::string("Рельеф: Copernicus DEM ") + (product == TDemProduct::Glo30 ? "GLO-30" : "GLO-90") +
           " — © DLR e.V. 2010-2014 and © Airbus Defence and Space GmbH 2014-2018 provided under COPERNICUS "
           "by the European Union and ESA; all rights reserved. Лицензия: Copernicus DEM licence "
           "(бесплатно для любого использования с этой строкой).";
}

std::string worldCoverAttribution() {
    return "Земной покров: ESA WorldCover 10 m 2021 v200 — © ESA WorldCover project 2021 / Contains modified "
           "Copernicus Sentinel data (2021) processed by ESA WorldCover consortium. Лицензия: CC BY 4.0.";
}

std::string ituMapsAttribution() {
    return "Климатические карты: цифровые карты Рекомендации МСЭ-R P.2001 (ITU-R) — © ITU.";
}

#pragma once
// Tiles of the Web Mercator world: their keys, the ones a view needs, and the
// Bing quadkey that names a tile. Pure functions, thread-safe, no Qt.

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mapview/web_mercator.h"

// A tile at a zoom level; 0 <= x, y < 2^zoom for a real tile.
struct TTileKey {
    int zoom = 0;
    int x = 0;
    int y = 0;
    auto operator<=>(const TTileKey&) const = default;
};

// One tile as a view draws it: left and top of its 256-pixel square in view
// pixels. A view wider than the world draws the same tile more than once.
struct TTilePlacement {
    TTileKey key;
    double leftPx = 0.0;
    double topPx = 0.0;
};

bool isValidTile(const TTileKey& key);
// One number per tile, unique for zoom <= 24.
std::uint64_t tileHash(const TTileKey& key);
// The tile one zoom level up (levels levelsUp >= 1) that covers this one.
TTileKey ancestorTile(const TTileKey& key, int levelsUp);

// Every tile that covers part of the view, nearest to the view's centre first.
std::vector<TTilePlacement> visibleTiles(const TMapViewport& view);

// The quadkey of a tile: one digit 0..3 per zoom level, most significant
// level first ("" at zoom 0).
std::string quadKey(const TTileKey& key);

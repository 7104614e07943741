/*
 * Does the integer arithmetic of the tile pyramid, where each zoom level doubles the number of
 * columns and rows. The view's top left corner in world pixels determines the range of columns and
 * rows to cover; columns wrap around the globe, rows stop at its edges. The other functions check
 * a key, pack it into a number, climb to a coarser tile or spell it as a quadkey.
 */
#include "ui/mapview/tile_grid.h"

#include <algorithm>
#include <cmath>

bool isValidTile(const TTileKey& key) {
    if (key.zoom < 0 || key.zoom > 30) {
        return false;
    }
    const long long count = 1LL << key.zoom;
    return key.x >= 0 && key.y >= 0 && key.x < count && key.y < count;
}

std::uint64_t tileHash(const TTileKey& key) {
    // Zoom sits above bit 48, x starts at bit 24 and y takes the low 24 bits, so from zoom 25 on x
    // and y can overlap their neighbours.
    return (static_cast<std::uint64_t>(key.zoom) << 48) | (static_cast<std::uint64_t>(key.x) << 24) |
           static_cast<std::uint64_t>(key.y);
}

TTileKey ancestorTile(const TTileKey& key, int levelsUp) {
    // Each level halves the coordinates: zoom 5, x 13, y 22 two levels up is zoom 3, x 3, y 5.
    // levelsUp must not exceed the zoom.
    return {key.zoom - levelsUp, key.x >> levelsUp, key.y >> levelsUp};
}

std::vector<TTilePlacement> visibleTiles(const TMapViewport& view) {
    const TWorldPoint topLeft = viewTopLeft(view);
    const int count = 1 << view.zoom;
    const auto firstColumn = static_cast<long long>(std::floor(topLeft.x / tileSizePx));
    // With the left edge at -100 and a width of 600, columns run from -1 to 1. A tile that would
    // only start at the right edge is left out.
    const auto lastColumn = static_cast<long long>(std::ceil((topLeft.x + view.widthPx) / tileSizePx)) - 1;
    const long long firstRow = std::max(0LL, static_cast<long long>(std::floor(topLeft.y / tileSizePx)));
    const long long lastRow =
        std::min(count - 1LL, static_cast<long long>(std::ceil((topLeft.y + view.heightPx) / tileSizePx)) - 1);

    std::vector<TTilePlacement> tiles;
    for (long long row = firstRow; row <= lastRow; ++row) {
        for (long long column = firstColumn; column <= lastColumn; ++column) {
            // The second modulo handles negative columns: at zoom 2, column -1 becomes x = 3. The
            // placement below keeps the unwrapped column, so the copy is drawn in its own place.
            const auto x = static_cast<int>(((column % count) + count) % count);
            tiles.push_back({{view.zoom, x, static_cast<int>(row)},
                             static_cast<double>(column * tileSizePx) - topLeft.x,
                             static_cast<double>(row * tileSizePx) - topLeft.y});
        }
    }
    // The top left corner a tile would have if centred in the view; comparing corners equals
    // comparing centres.
    const double centreX = view.widthPx / 2.0 - tileSizePx / 2.0;
    const double centreY = view.heightPx / 2.0 - tileSizePx / 2.0;
    auto distanceToCentre = [&](const TTilePlacement& tile) {
        return std::hypot(tile.leftPx - centreX, tile.topPx - centreY);
    };
    std::stable_sort(tiles.begin(), tiles.end(), [&](const TTilePlacement& a, const TTilePlacement& b) {
        return distanceToCentre(a) < distanceToCentre(b);
    });
    return tiles;
}

std::string quadKey(const TTileKey& key) {
    std::string digits;
    for (int level = key.zoom; level > 0; --level) {
        const int bit = 1 << (level - 1);
        // Zoom 3, x 6 (110), y 3 (011) gives the digits 1, 3, 2, so "132".
        const int digit = ((key.x & bit) != 0 ? 1 : 0) + ((key.y & bit) != 0 ? 2 : 0);
        digits.push_back(static_cast<char>('0' + digit));
    }
    return digits;
}

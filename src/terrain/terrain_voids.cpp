/*
 * Reports where terrain heights were filled in rather than read, per tile for the loaded area and
 * per point for a path. The mosaic itself does not mark such samples, so a path point is traced
 * back from mosaic row and column to the owning tile and looked up in that tile's mask. This
 * relies on choosing the same four samples as the terrain interpolation.
 */
#include "terrain/terrain_voids.h"

#include <algorithm>
#include <cmath>

#include "terrain/tiles.h"

namespace {

int tileColumns(const THeightMap& map) { return map.tileLonMax - map.tileLonMin + 1; }

// The tile that wrote a mosaic sample (the later one on a shared edge, as the
// mosaic is built) and the sample's place in that tile.
struct TSampleOwner {
    std::size_t tile;
    std::size_t sample;  // row * 1201 + column of the tile, row 0 at the north edge
};

TSampleOwner ownerOf(const THeightMap& map, int row, int col) {
    // With two tile rows, mosaic row 1200 belongs to the northern tile as its row 1200, the south
    // edge. Row 2400 would give tile row 2, so it is clamped to 1 and becomes row 0 of that tile.
    const int tileRow = std::min(row / kTileLast, map.tileLatMax - map.tileLatMin);
    const int tileCol = std::min(col / kTileLast, tileColumns(map) - 1);
    const int rowInTile = kTileLast - (row - tileRow * kTileLast);
    const int colInTile = col - tileCol * kTileLast;
    return {static_cast<std::size_t>(tileRow * tileColumns(map) + tileCol),
            static_cast<std::size_t>(rowInTile) * kTileSide + static_cast<std::size_t>(colInTile)};
}

// Undoes the row-by-row tile numbering: in a block three tiles wide, tile 5 is one degree north
// and two degrees east of the south-west tile.
std::string nameOfTile(const THeightMap& map, std::size_t tile) {
    const auto columns = static_cast<std::size_t>(tileColumns(map));
    return tileName(map.tileLatMin + static_cast<std::int32_t>(tile / columns),
                    map.tileLonMin + static_cast<std::int32_t>(tile % columns));
}

// The lower of the two mosaic lines a position is interpolated between, as the
// sampler takes them (mosaic_sampling.h).
int lowerLine(double position, int last) {
    // Stops one short of the last line because the caller also reads the line after this one. NaN
    // fails both tests and gives 0, as in the sampler.
    if (position >= last) return last - 1;
    if (position >= 0) return static_cast<int>(position);
    return 0;
}

}  // namespace

std::vector<TVoidTile> voidTilesOf(const THeightMap& map) {
    std::vector<TVoidTile> tiles;
    for (std::size_t tile = 0; tile < map.terrainVoids.size(); ++tile)
        if (map.terrainVoids[tile].count > 0) tiles.push_back({nameOfTile(map, tile), map.terrainVoids[tile].share()});
    return tiles;
}

TPathVoids voidsUnder(const THeightMap& map, std::span<const double> latDeg, std::span<const double> lonDeg) {
    TPathVoids found;
    if (std::ranges::none_of(map.terrainVoids, [](const TTileVoids& t) { return t.count > 0; }) || latDeg.empty())
        return found;
    std::size_t onVoids = 0;
    for (std::size_t k = 0; k < latDeg.size() && k < lonDeg.size(); ++k) {
        const int row = lowerLine((latDeg[k] - map.tileLatMin) * kTileLast, map.mosaicLastRow);
        const int col = lowerLine((lonDeg[k] - map.tileLonMin) * kTileLast, map.mosaicLastCol);
        bool drawsOnVoid = false;
        // A point counts if any of its four surrounding samples is a void, whatever weight that
        // sample has in the interpolation.
        for (const auto& [dRow, dCol] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
            const TSampleOwner owner = ownerOf(map, row + dRow, col + dCol);
            const TTileVoids& voids = map.terrainVoids[owner.tile];
            // The count is tested first, so the mask of a tile without voids is not read.
            if (voids.count == 0 || !voids.mask[owner.sample]) continue;
            drawsOnVoid = true;
            const std::string name = nameOfTile(map, owner.tile);
            // Each tile is named once, in the order the path first meets its voids.
            if (std::ranges::find(found.tiles, name) == found.tiles.end()) found.tiles.push_back(name);
        }
        // Adds at most 1 per point, even when several of its samples are voids: 3 such points out
        // of 12 give a share of 0.25.
        onVoids += drawsOnVoid;
    }
    found.share = static_cast<double>(onVoids) / static_cast<double>(std::min(latDeg.size(), lonDeg.size()));
    return found;
}

/*
 * Samples terrain and land cover over one tile, row by row from the north, and packs both into
 * file bytes. Each point's ground is computed once and handed to the cover, so both files agree on
 * where water lies.
 */
#include "app/demo/demo_tiles.h"

#include "terrain/tiles.h"

#include <cmath>
#include <cstddef>

TDemoTileFiles makeDemoTile(const TDemoTerrain& terrain, const TDemoLandCover& cover, int latDeg, int lonDeg)
{
    constexpr auto cells = static_cast<std::size_t>(kTileSide) * kTileSide;
    TDemoTileFiles files{std::vector<std::uint8_t>(2 * cells), std::vector<std::uint8_t>(cells)};
    std::size_t cell = 0;
    for (int row = 0; row < kTileSide; ++row) {
        // Indices count from degree zero, not from the tile, so neighbouring tiles compute their
        // shared edge from the same points.
        const long latIndex = (latDeg + 1L) * kSamplesPerDegree - row;
        for (int col = 0; col < kTileSide; ++col, ++cell) {
            const TDemoPoint p = demoPointAt(latIndex, lonDeg * kSamplesPerDegree + col);
            const TDemoGround ground = terrain.at(p);
            const auto height = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::nearbyint(ground.heightM)));
            // High byte first: 300 m is 0x012C and is stored as 01, 2C.
            files.hgt[2 * cell] = static_cast<std::uint8_t>(height >> 8);
            files.hgt[2 * cell + 1] = static_cast<std::uint8_t>(height & 0xff);
            files.lcv[cell] = cover.codeAt(p, ground);
        }
    }
    return files;
}

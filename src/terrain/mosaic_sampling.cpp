/*
 * Sets up a sampler with raw pointers into the map's mosaics, so the map must outlive it and its
 * grids must not be reallocated meanwhile.
 */
#include "terrain/mosaic_sampling.h"

#include "terrain/tiles.h"

// The header spells 1200 out as its own constant; this stops the build if the tile size changes
// without it.
static_assert(kTileLast == 1200, "the sampler's lines per degree");

TMosaicSampler::TMosaicSampler(const THeightMap& map)
    : terrain_(map.terrainMosaic.values().data()),
      cover_(map.coverMosaic.values().data()),
      stride_(static_cast<std::size_t>(map.terrainMosaic.innerSize())),
      coverStride_(static_cast<std::size_t>(map.coverMosaic.innerSize())),
      lastRow_(map.mosaicLastRow),
      lastCol_(map.mosaicLastCol),
      latMin_(map.tileLatMin),
      lonMin_(map.tileLonMin) {}

/*
 * Picks the land-cover code of one sample point by asking a fixed chain of questions, where the
 * first answer wins: water, town, flood plain, forest, open land. The water flag and the river
 * distance come from the terrain sample, so the cover always agrees with the relief given. Each
 * later step reads noise fields of its own, so changing one seed leaves the other kinds of cover
 * in place.
 */
#include "app/demo/demo_land_cover.h"

#include "app/demo/demo_sites.h"

namespace {

// Land-cover codes of the classes the demo area holds.
constexpr std::uint8_t kWater = 0;
constexpr std::uint8_t kNeedleEvergreen = 1;
constexpr std::uint8_t kNeedleDeciduous = 3;
constexpr std::uint8_t kBroadleafDeciduous = 4;
constexpr std::uint8_t kMixedForest = 5;
constexpr std::uint8_t kPlantation = 6;
constexpr std::uint8_t kGrassland = 10;
constexpr std::uint8_t kCropland = 11;
constexpr std::uint8_t kLowBuildings = 13;
constexpr std::uint8_t kHighBuildings = 14;

// One cell in which at most one town may stand; about 40 % of the cells get one.
constexpr double kTownCellKm = 20;
constexpr double kTownChance = 0.4;
constexpr double kForestEdge = 0.0;
constexpr double kFloodPlainHalfWidthKm = 0.6;

}  // namespace

// A town is a ragged disc of low buildings; the bigger ones have a centre of
// high buildings.
std::optional<std::uint8_t> TDemoLandCover::town(TDemoPoint p) const
{
    const auto site = siteAround(townSites_, p, kTownCellKm, kTownChance);
    if (!site)
        return std::nullopt;
    // At size 1 the radius is 3.5 km and the noise can push the edge out to 1.3 x 3.5 = 4.55 km,
    // still short of the 5 km that part the centre from the nearest cell border.
    const double radiusKm = 1 + 2.5 * site->size;  // the ragged edge stays inside the cell
    const double reach = distanceKm(p, site->centre) / radiusKm + 0.3 * townEdge_.at(p.xKm / 1.2, p.yKm / 1.2);
    if (reach >= 1)
        return std::nullopt;
    // A high centre needs a radius above 2 km, that is a size above 0.4.
    return radiusKm > 2 && reach < 0.4 ? kHighBuildings : kLowBuildings;
}

std::optional<std::uint8_t> TDemoLandCover::forest(TDemoPoint p) const
{
    const double density = forest_.fractal(p.xKm / 9, p.yKm / 9, 4);
    if (density < kForestEdge)
        return std::nullopt;
    // Density just above the forest edge marks a belt along its outline, so plantations fringe the
    // woods.
    if (density < kForestEdge + 0.03)
        return kPlantation;
    const double kind = forestKind_.fractal(p.xKm / 14, p.yKm / 14, 2);
    if (kind < -0.2)
        return kNeedleEvergreen;
    if (kind < 0.1)
        return kMixedForest;
    if (kind < 0.3)
        return kBroadleafDeciduous;
    return kNeedleDeciduous;
}

std::uint8_t TDemoLandCover::openLand(TDemoPoint p) const
{
    return meadows_.fractal(p.xKm / 4, p.yKm / 4, 2) > 0.3 ? kGrassland : kCropland;
}

// Order matters: a town may spread over a flood plain, but a forest may not.
std::uint8_t TDemoLandCover::codeAt(TDemoPoint p, const TDemoGround& ground) const
{
    if (ground.water)
        return kWater;
    if (const auto built = town(p))
        return *built;
    // Flood plains are mown, not wooded.
    if (ground.riverDistanceKm < kFloodPlainHalfWidthKm)
        return kGrassland;
    if (const auto trees = forest(p))
        return *trees;
    return openLand(p);
}

/*
 * Builds a path profile in stages: solve the great circle, size the vectors and place the points,
 * sample the mosaics, merge obstacles, then form the totals. Each stage reads what the previous
 * one left in the profile, so the order matters. Model views take a shorter route that samples and
 * totals in one pass. The functions that need only azimuths, length or point positions share the
 * same great-circle solution, which keeps their results identical to those of newProfile.
 */
#include "terrain/path_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_units.h"
#include "base/tav_error.h"
#include "terrain/land_cover.h"
#include "terrain/mosaic_sampling.h"

namespace {

// The great circle through both ends: angles in radians, phi latitude,
// lambda longitude, alpha the initial bearing at the first end.
struct TGreatCircle {
    double phi1, lambda1, phi2, dLambda;
    double cosTheta;
    double lengthKm;
    double alpha;
};

TGreatCircle greatCircle(TGeoPoint from, TGeoPoint to) {
    // Infinities are refused as well as NaN. Either would pass through the clamp below as NaN and
    // reach the conversion of the interval count to an integer, which is undefined for NaN.
    for (const double degrees : {from.lat, from.lon, to.lat, to.lon})
        if (!std::isfinite(degrees)) throw TavError("Координаты концов трассы заданы неверно: не число.");
    TGreatCircle c{};
    c.phi1 = from.lat * kRadPerDeg;
    c.lambda1 = from.lon * kRadPerDeg;
    c.phi2 = to.lat * kRadPerDeg;
    // + 0.0 turns a difference of -0 into +0, keeping both azimuths in range.
    c.dLambda = (to.lon * kRadPerDeg - c.lambda1) + 0.0;
    // Clamped: rounding may carry the cosine of coincident ends past 1.
    c.cosTheta = std::clamp(std::cos(c.phi1) * std::cos(c.phi2) * std::cos(c.dLambda) +
                                std::sin(c.phi1) * std::sin(c.phi2),
                            -1.0, 1.0);
    c.lengthKm = std::acos(c.cosTheta) * kSphericalEarthRadiusKm;
    // The same bearing as forwardRad in azimuths(), with both arguments multiplied by cos(phi1),
    // which lets it reuse cosTheta.
    c.alpha = std::atan2(std::cos(c.phi1) * std::cos(c.phi2) * std::sin(c.dLambda),
                         std::sin(c.phi2) - std::sin(c.phi1) * c.cosTheta);
    return c;
}

TPathAzimuths azimuths(const TGreatCircle& c) {
    const double cosPhi1 = std::cos(c.phi1), sinPhi1 = std::sin(c.phi1);
    const double cosPhi2 = std::cos(c.phi2), sinPhi2 = std::sin(c.phi2);
    // The second atan2 is the course on arrival at the far end, and adding pi turns it round to
    // look back. From (0, 0) to (0, 1) degrees, forward is pi/2 and backward is pi/2 + pi = 3
    // pi/2.
    return {std::atan2(cosPhi2 * std::sin(c.dLambda), cosPhi1 * sinPhi2 - sinPhi1 * cosPhi2 * std::cos(c.dLambda)),
            std::atan2(cosPhi1 * std::sin(c.dLambda), cosPhi1 * sinPhi2 * std::cos(c.dLambda) - sinPhi1 * cosPhi2) +
                std::numbers::pi};
}

// Model views hold lat, lon, terrain, total and zone only.
void resize(TPathProfile& profile, std::size_t points, bool modelView) {
    for (auto* values : {&profile.lat, &profile.lon, &profile.terrain, &profile.total}) values->resize(points);
    profile.zone.resize(points);
    // The vectors below keep the size and contents of an earlier use, so after a model view they
    // must not be indexed by this profile's points.
    if (modelView) return;
    for (auto* values : {&profile.vegetation, &profile.buildings, &profile.totalReversed}) values->resize(points);
    for (auto* codes : {&profile.cover, &profile.zoneReversed}) codes->resize(points);
}

// stepKm() is derived from lengthKm and intervals, so both must be set before this call.
void placePoints(TPathProfile& profile, const TGreatCircle& c, TTrackPlacement placement) {
    greatCircleTrack({c.phi1, c.lambda1, c.alpha}, profile.stepKm(), profile.lat, profile.lon, placement);
}

void sampleMosaics(TPathProfile& profile, const THeightMap& map, const TClutterTable& clutterTable) {
    const TMosaicSampler mosaics(map);
    for (std::size_t i = 0; i < profile.lat.size(); ++i) {
        const TMosaicPosition position = mosaics.position(profile.lat[i], profile.lon[i]);
        profile.terrain[i] = mosaics.terrain(position);
        profile.cover[i] = mosaics.cover(position);
        const TClutter& clutter = clutterTable[profile.cover[i]];
        profile.vegetation[i] = clutter.vegetationM;
        profile.buildings[i] = clutter.buildingsM;
        profile.zone[i] = clutter.zone;
    }
}

// Shared by the full and the model view: floating-point addition depends on its order, and one
// fixed order gives both the same bits.
double totalHeight(double terrainM, double vegetationM, double buildingsM) {
    return (terrainM + vegetationM) + buildingsM;
}

// The model sees the bare terrain at both ends.
void bareEnds(TPathProfile& profile) {
    // Only clutter is left out at the ends. A relief obstacle has already been added to terrain,
    // so it does raise the total there.
    const std::size_t n = static_cast<std::size_t>(profile.intervals);
    profile.total[0] = profile.terrain[0];
    profile.total[n] = profile.terrain[n];
}

// What sampleMosaics and formTotals give to terrain, total and zone, in one
// pass that keeps no land cover or clutter of its own.
void sampleModelView(TPathProfile& profile, const THeightMap& map, const TClutterTable& clutterTable) {
    const TMosaicSampler mosaics(map);
    for (std::size_t i = 0; i < profile.lat.size(); ++i) {
        const TMosaicPosition position = mosaics.position(profile.lat[i], profile.lon[i]);
        const double terrainM = mosaics.terrain(position);
        const TClutter& clutter = clutterTable[mosaics.cover(position)];
        profile.terrain[i] = terrainM;
        profile.total[i] = totalHeight(terrainM, clutter.vegetationM, clutter.buildingsM);
        profile.zone[i] = clutter.zone;
    }
    bareEnds(profile);
}

// Adds one obstacle row to the points from round(startKm / stepKm) to
// round(endKm / stepKm); points outside the path are ignored.
void mergeObstacle(TPathProfile& profile, const TObstacle& obstacle, double stepKm, double seasonFactor) {
    // Written as a negation so that NaN in either distance is rejected along with empty and
    // reversed rows.
    if (!(obstacle.startKm < obstacle.endKm)) return;
    std::vector<double>* heights = nullptr;
    double addedM = obstacle.heightM;
    if (obstacle.kind == static_cast<double>(TObstacleKind::vegetation)) {
        heights = &profile.vegetation;
        // Only vegetation follows the season: a 10 m row adds 8 m in winter, while buildings and
        // relief are added in full.
        addedM = obstacle.heightM * seasonFactor;
    } else if (obstacle.kind == static_cast<double>(TObstacleKind::buildings)) {
        heights = &profile.buildings;
    } else if (obstacle.kind == static_cast<double>(TObstacleKind::relief)) {
        heights = &profile.terrain;
    } else {
        return;
    }
    // On a 12.34 km path with 124 intervals the step is about 0.0995 km, so a row from 1 to 2 km
    // covers points 10 to 20, both included. A row wholly beyond either end gives first > last and
    // adds nothing.
    const double first = std::max(std::nearbyint(obstacle.startKm / stepKm), 0.0);
    const double last = std::min(std::nearbyint(obstacle.endKm / stepKm), static_cast<double>(profile.intervals));
    // The bounds stay double until they are clamped, so a huge distance is not converted to an
    // integer. Overlapping rows add up.
    for (double i = first; i <= last; ++i) (*heights)[static_cast<std::size_t>(i)] += addedM;
}

// Must run after the obstacles are merged, since it reads the heights they change. The ends are
// set before the reversed copy is taken, so both directions have bare ends.
void formTotals(TPathProfile& profile) {
    const std::size_t n = static_cast<std::size_t>(profile.intervals);
    for (std::size_t i = 1; i < n; ++i)
        profile.total[i] = totalHeight(profile.terrain[i], profile.vegetation[i], profile.buildings[i]);
    bareEnds(profile);
    std::reverse_copy(profile.total.begin(), profile.total.end(), profile.totalReversed.begin());
    std::reverse_copy(profile.zone.begin(), profile.zone.end(), profile.zoneReversed.begin());
}

// The sampler indexes raw pointers without bounds checks, so the grid sizes must agree with the
// last row and column. At least two lines each way are needed for interpolation.
void checkMosaics(const THeightMap& map) {
    const bool loaded = map.mosaicLastRow >= 1 && map.mosaicLastCol >= 1 &&
                        map.terrainMosaic.outerSize() == map.mosaicLastRow + 1 &&
                        map.terrainMosaic.innerSize() == map.mosaicLastCol + 1 &&
                        map.coverMosaic.outerSize() == map.mosaicLastRow + 1 &&
                        map.coverMosaic.innerSize() == map.mosaicLastCol + 1;
    if (!loaded) throw TavError("Базы высот и покрытия не загружены: сначала нажмите «Загрузить базы».");
}

TGreatCircle placeAlongCircle(TPathProfile& profile, TGeoPoint from, TGeoPoint to, TTrackPlacement placement,
                              bool modelView) {
    const TGreatCircle circle = greatCircle(from, to);
    profile.lengthKm = circle.lengthKm;
    // Rounding 10 * length + 1 leaves at least one interval and a step below 0.1 km: 12.34 km
    // gives 124.4, hence 124 intervals and 125 points. Coincident ends give one interval of length
    // 0, that is two points.
    profile.intervals = static_cast<std::int32_t>(std::nearbyint(10 * circle.lengthKm + 1));
    resize(profile, static_cast<std::size_t>(profile.intervals) + 1, modelView);
    placePoints(profile, circle, placement);
    return circle;
}

}  // namespace

TPathAzimuths pathAzimuths(TGeoPoint from, TGeoPoint to) { return azimuths(greatCircle(from, to)); }

double pathLengthKm(TGeoPoint from, TGeoPoint to) { return greatCircle(from, to).lengthKm; }

void placeProfilePoints(TPathProfile& profile, TGeoPoint from, TGeoPoint to) {
    placeAlongCircle(profile, from, to, TTrackPlacement::exact, false);
}

std::optional<TPathAzimuths> newProfile(TPathProfile& profile, const THeightMap& heightMap, TGeoPoint from,
                                        TGeoPoint to, const TInputData& inputData, TProfileFlags flags) {
    // Checked before the profile is touched, so a missing load leaves the caller's profile as it
    // was.
    checkMosaics(heightMap);
    const TGreatCircle circle = placeAlongCircle(profile, from, to, flags.placement, flags.modelView);
    const std::optional<TPathAzimuths> directions =
        flags.computeAzimuths ? std::optional(azimuths(circle)) : std::nullopt;
    const TClutterTable& clutterTable = seasonClutter(inputData.isWinter());
    if (flags.modelView) {
        sampleModelView(profile, heightMap, clutterTable);
        return directions;
    }
    sampleMosaics(profile, heightMap, clutterTable);
    const double stepKm = profile.stepKm();
    // Coincident ends have a zero step, and mergeObstacle divides by it.
    if (flags.computeAzimuths && flags.mergeObstacles && stepKm > 0) {
        const double seasonFactor = inputData.isWinter() ? kWinterSeasonFactor : kSummerSeasonFactor;
        for (const TObstacle& obstacle : inputData.obstacles) mergeObstacle(profile, obstacle, stepKm, seasonFactor);
    }
    formTotals(profile);
    return directions;
}

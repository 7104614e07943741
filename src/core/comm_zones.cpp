/*
 * Computes the margin at every cell of a grid for one or more stations in a single parallel pass.
 * zoneMargins prepares a link and a margin table per station, then numbers the cells of all zones
 * in one range that is split among workers. For each cell, cellMarginDb builds the profile from
 * the station, runs the propagation model on it and takes the losses off the link's potential.
 * Workers share the inputs, reuse their own buffers and write to separate cells, so the tables
 * need no lock.
 */
#include "core/comm_zones.h"

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include <array>
#include <numbers>
#include <vector>

#include "base/angle_units.h"
#include "core/link_antennas.h"
#include "core/model_distances.h"
#include "propagation/all2001.h"

namespace {

// The range is halved until a piece holds at most this many cells. The split depends only on the
// cell count and this number, not on timing, which keeps the fade search starts, and so the
// margins, repeatable.
constexpr int kCellsPerChunk = 32;

// What one worker reuses from cell to cell.
struct TZoneWorker {
    TPathProfile profile;
    std::vector<double> dist;
    TP2001Workspace work;
};

// From the station's antenna to the antenna at the end of `profile`.
TBeamDirection directionToPoint(const TPathProfile& profile, const TPathAzimuths& azimuths, const TZoneLink& link)
{
    // The profile's last point has the index `intervals`, one past the count of a zero-based list
    // of intervals.
    const auto n = static_cast<std::size_t>(profile.intervals);
    return {azimuths.forwardRad * kDegPerRad,
            elevationTowardsDeg(profile.terrain[0] + link.hgStationM, profile.terrain[n] + link.hgPointM,
                                profile.lengthKm)};
}

// Beams of both stations pointed as the link points them; none without patterns.
std::array<TAntennaBeam, 3> zoneBeams(const THeightMap& heightMap, const TInputData& input)
{
    // Without patterns the default beams suffice, and the profile between the stations need not be
    // built.
    if (!anyPattern(input))
        return {};
    TPathProfile linkProfile;
    const std::optional<TPathAzimuths> azimuths =
        newProfile(linkProfile, heightMap, {input.latitude[1], input.longitude[1]},
                   {input.latitude[2], input.longitude[2]}, input, TProfileFlags{true, true});
    return stationBeams(input, linkDirections(linkProfile, *azimuths, input));
}

double cellMarginDb(const TZoneLink& link, TGeoPoint point, const THeightMap& heightMap, const TInputData& input,
                    const TClimateData& climate, TZoneCellMethod method, TZoneWorker& worker)
{
    // The buffer still holds the previous cell's profile until newProfile refills it.
    TPathProfile& profile = worker.profile;
    const bool directional = link.stationBeam.hasPattern();
    const std::optional<TPathAzimuths> azimuths =
        newProfile(profile, heightMap, link.station, point, input,
                   TProfileFlags{directional, false, method.placement, method.modelView});
    // Decided before the model runs, so cells this close to the station get a fixed margin and
    // skip both the path loss and the antenna patterns.
    if (profile.lengthKm <= kNearStationKm)
        return kNearStationMarginDb;
    fillModelDistancesKm(worker.dist, profile.lengthKm, profile.intervals);
    const TP2001Result r = all2001(climate, worker.dist, profile.total, profile.zone, link.fGHz, link.hgStationM,
                                   link.hgPointM, input.polarisation, worker.work, method.fade);
    const double marginDb = link.potentialDb - r.basicLossDb - link.pointAntennaLossDb;
    if (!directional)
        return marginDb;
    // azimuths is dereferenced only here, where the profile was built with the directional flag
    // set.
    return marginDb - link.stationBeam.lossTowardsDb(directionToPoint(profile, *azimuths, link));
}

} // namespace

// The potential is the station's own power plus both gains minus the other station's sensitivity:
// 30 + 40 + 40 - (-80) = 190 dB. The point stands for the other station and takes its antenna
// height. The beam and the point antenna's loss are left empty for zoneMargins to fill.
TZoneLink zoneLink(const TInputData& in, TZoneStation station)
{
    if (station == TZoneStation::station1)
        return {{in.latitude[1], in.longitude[1]},
                in.txPowerDbm[1] + in.antennaGainDbi[1] + in.antennaGainDbi[2] - in.sensitivityDbm[2],
                in.frequencyGHz[1],
                in.antennaHeightM[1],
                in.antennaHeightM[2],
                {},
                0};
    return {{in.latitude[2], in.longitude[2]},
            in.txPowerDbm[2] + in.antennaGainDbi[1] + in.antennaGainDbi[2] - in.sensitivityDbm[1],
            in.frequencyGHz[2],
            in.antennaHeightM[2],
            in.antennaHeightM[1],
            {},
            0};
}

TCalcStage zoneStage(std::span<const TZoneStation> stations)
{
    // `stations` must not be empty, since front() is read when there is no second one.
    if (stations.size() > 1)
        return TCalcStage::zones;
    return stations.front() == TZoneStation::station1 ? TCalcStage::zone1 : TCalcStage::zone2;
}

std::optional<std::vector<TZoneMargins>> zoneMargins(std::span<const TZoneStation> stations, const TZoneGrid& grid,
                                                     const THeightMap& heightMap, const TInputData& input,
                                                     const TClimateData& climate, const TCalcControl& control,
                                                     TZoneCellMethod method)
{
    const std::array<TAntennaBeam, 3> beams = zoneBeams(heightMap, input);
    std::vector<TZoneLink> links;
    std::vector<TZoneMargins> margins;
    for (TZoneStation station : stations) {
        const auto own = static_cast<std::size_t>(station);
        links.push_back(zoneLink(input, station));
        links.back().stationBeam = beams[own];
        // Stations are numbered 1 and 2, so 3 - own is the other one. Its antenna counts with its
        // boresight loss at every cell, whatever the direction, while the station's own beam is
        // evaluated per cell.
        links.back().pointAntennaLossDb = beams[3 - own].boresightLossDb();
        margins.emplace_back(grid.side);
    }
    const int cellsPerZone = grid.side * grid.side;
    const int cellCount = cellsPerZone * static_cast<int>(stations.size());
    TProgressCounter progress(control, zoneStage(stations), cellCount);
    tbb::enumerable_thread_specific<TZoneWorker> workers;
    // Small chunks keep the progress bar moving on fine grids.
    tbb::parallel_for(
        tbb::blocked_range<int>(0, cellCount, kCellsPerChunk),
        [&](const tbb::blocked_range<int>& cells) {
            TZoneWorker& worker = workers.local();
            // The fade search of a cell starts where the previous cell's ended; within
            // a chunk only, so that no value depends on which worker ran the chunk before.
            worker.work.fadeStart() = {};
            for (int cell = cells.begin(); cell != cells.end(); ++cell) {
                // Leaving here skips the progress report, so a chunk cut short is never counted as
                // finished.
                if (progress.stopRequested())
                    return;
                // With a side of 100, cell 12345 lies in zone 1 at row 23, column 45. The column
                // needs no reduction to the zone first, because cellsPerZone is a multiple of the
                // side.
                const auto zone = static_cast<std::size_t>(cell / cellsPerZone);
                const int row = cell % cellsPerZone / grid.side;
                const int column = cell % grid.side;
                const TGeoPoint point{grid.gridLat[static_cast<std::size_t>(row)],
                                      grid.gridLon[static_cast<std::size_t>(column)]};
                margins[zone].at(row, column) =
                    cellMarginDb(links[zone], point, heightMap, input, climate, method, worker);
            }
            // Added once per chunk, so the counter's mutex is not taken for each cell.
            progress.add(static_cast<int>(cells.size()));
        },
        tbb::simple_partitioner());
    // After a stop some cells may never have been computed, so all tables are dropped, even if the
    // request came after the last cell.
    if (progress.stopRequested())
        return std::nullopt;
    return margins;
}

#include "core/comm_zones.h"

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include <vector>

#include "core/model_distances.h"
#include "propagation/all2001.h"

namespace {

// What one worker reuses from cell to cell.
struct TZoneWorker {
    TPathProfile profile;
    std::vector<double> dist;
    TP2001Workspace work;
};

double cellMarginDb(const TZoneLink& link, TGeoPoint point, const THeightMap& heightMap, const TInputData& input,
                    const TClimateData& climate, TZoneWorker& worker)
{
    TPathProfile& profile = worker.profile;
    newProfile(profile, heightMap, link.station, point, input, TProfileFlags{});
    if (profile.lengthKm <= kNearStationKm)
        return kNearStationMarginDb;
    fillModelDistancesKm(worker.dist, profile.lengthKm, profile.intervals);
    const TP2001Result r = all2001(climate, worker.dist, profile.total, profile.zone, link.fGHz, link.hgStationM,
                                   link.hgPointM, input.polarisation, worker.work);
    return link.potentialDb - r.basicLossDb;
}

} // namespace

TZoneLink zoneLink(const TInputData& in, TZoneStation station)
{
    if (station == TZoneStation::station1)
        return {{in.latitude[1], in.longitude[1]},
                in.txPowerDbm[1] + in.antennaGainDbi[1] + in.antennaGainDbi[2] - in.sensitivityDbm[2],
                in.frequencyGHz[1],
                in.antennaHeightM[1],
                in.antennaHeightM[2]};
    return {{in.latitude[2], in.longitude[2]},
            in.txPowerDbm[2] + in.antennaGainDbi[1] + in.antennaGainDbi[2] - in.sensitivityDbm[1],
            in.frequencyGHz[2],
            in.antennaHeightM[2],
            in.antennaHeightM[1]};
}

std::optional<TZoneMargins> zoneMargins(TZoneStation station, const TZoneGrid& grid, const THeightMap& heightMap,
                                        const TInputData& input, const TClimateData& climate,
                                        const TCalcControl& control)
{
    const TZoneLink link = zoneLink(input, station);
    const TCalcStage stage = station == TZoneStation::station1 ? TCalcStage::zone1 : TCalcStage::zone2;
    TProgressCounter progress(control, stage, kZoneCells);
    tbb::enumerable_thread_specific<TZoneWorker> workers;
    TZoneMargins margins;
    tbb::parallel_for(tbb::blocked_range<int>(0, kZoneCells), [&](const tbb::blocked_range<int>& cells) {
        if (progress.stopRequested())
            return;
        TZoneWorker& worker = workers.local();
        for (int cell = cells.begin(); cell != cells.end(); ++cell) {
            const int row = cell / kZoneGridSide;
            const int column = cell % kZoneGridSide;
            const TGeoPoint point{grid.gridLat[static_cast<std::size_t>(row)],
                                  grid.gridLon[static_cast<std::size_t>(column)]};
            margins.at(row, column) = cellMarginDb(link, point, heightMap, input, climate, worker);
        }
        progress.add(static_cast<int>(cells.size()));
    });
    if (progress.stopRequested())
        return std::nullopt;
    return margins;
}

/*
 * Computes the margin at successive cuts of the path in both directions, on TBB workers. Each cut
 * runs the model on the first points of a direction's profile and subtracts the loss from that
 * direction's potential. Every cut writes its own element and each thread has its own workspace,
 * so the workers need no locks. After the loop the start is filled in and both directions are put
 * on one distance axis.
 */
#include "core/margin_curves.h"

#include <cstddef>
#include <span>

#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include "core/model_distances.h"
#include "propagation/all2001.h"

namespace {

// One direction as the model sees it, point 0 at the transmitter.
struct TMarginDirection {
    std::span<const double> heights;
    std::span<const std::uint8_t> zones;
    double fGHz;
    double hgTxM;
    double hgRxM;
    double potentialDb;
};

// Margins at points 0 ... n of one direction; the cuts 10 ... n are evaluated
// by the caller, the first ten points copy the tenth.
void flattenStart(std::vector<double>& margin)
{
    for (int i = 0; i < kFirstMarginCut; ++i)
        margin[static_cast<std::size_t>(i)] = margin[kFirstMarginCut];
}

} // namespace

std::optional<std::vector<TChartSeries>> marginCurves(const TPathProfile& profile, const TInputData& input,
                                                      const TLinkResults& results, const TClimateData& climate,
                                                      const TCalcControl& control)
{
    std::vector<TChartSeries> series{{"Chart2LineSeries1", {}}, {"Chart2LineSeries2", {}}};
    const int n = profile.intervals;
    // A short profile gives two named series without points, not nullopt, so callers don't take it
    // for a stop.
    if (n < kFirstMarginCut)
        return series;

    const TMarginDirection directions[2] = {
        {profile.total, profile.zone, input.frequencyGHz[1], input.antennaHeightM[1], input.antennaHeightM[2],
         results.potentialDb[1] - results.antennaLossDb[1]},
        {profile.totalReversed, profile.zoneReversed, input.frequencyGHz[2], input.antennaHeightM[2],
         input.antennaHeightM[1], results.potentialDb[2] - results.antennaLossDb[2]},
    };
    std::vector<double> dist;
    fillModelDistancesKm(dist, profile.lengthKm, n);
    std::vector<double> margins[2] = {std::vector<double>(dist.size()), std::vector<double>(dist.size())};

    const int cutsPerDirection = n - kFirstMarginCut + 1;
    TProgressCounter progress(control, TCalcStage::marginChart, 2 * cutsPerDirection);
    tbb::enumerable_thread_specific<TP2001Workspace> workspaces;
    tbb::parallel_for(tbb::blocked_range<int>(0, 2 * cutsPerDirection), [&](const tbb::blocked_range<int>& cuts) {
        // The stop is looked at once per chunk, so a chunk already under way finishes its cuts.
        if (progress.stopRequested())
            return;
        TP2001Workspace& work = workspaces.local();
        for (int cut = cuts.begin(); cut != cuts.end(); ++cut) {
            // One index covers both directions. With n = 100 and a first cut of 10 there are 91
            // cuts each: index 91 is direction 1 with 10 + 0 + 1 = 11 points, index 181 has 101.
            // The extra one counts point 0.
            const int d = cut / cutsPerDirection;
            const auto points = static_cast<std::size_t>(kFirstMarginCut + cut % cutsPerDirection) + 1;
            const TMarginDirection& dir = directions[d];
            const TP2001Result r = all2001(climate, std::span(dist).first(points), dir.heights.first(points),
                                           dir.zones.first(points), dir.fGHz, dir.hgTxM, dir.hgRxM,
                                           input.polarisation, work);
            margins[d][points - 1] = dir.potentialDb - r.basicLossDb;
        }
        progress.add(static_cast<int>(cuts.size()));
    });
    // Skipped chunks leave zeros in the margins, so nothing is returned after a stop.
    if (progress.stopRequested())
        return std::nullopt;

    for (std::vector<double>& margin : margins)
        flattenStart(margin);
    const auto last = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i <= last; ++i) {
        series[0].points.push_back({dist[i], margins[0][i]});
        // Direction 2->1 counts from station 2, so its margin i belongs at dist[last - i]; the
        // full path lands at distance 0, station 1.
        series[1].points.push_back({dist[last - i], margins[1][i]});
    }
    return series;
}

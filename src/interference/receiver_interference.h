#pragma once
// The interference at one receiver of a network from every transmitter of the
// other links:
//   I = Ptx + Gtx - Atx - Lb(Tpc) + Grx - Arx - FDR - XPD - 10 log10(signal base)
// in dBm, with A each antenna's loss off boresight towards the other site
// (antenna_beam.h; 0 without a pattern), Lb the complete P.2001 model's loss
// on the profile between the two sites made as for a link between them
// (terrain, land cover, the victim link's season; the interferer at point 0,
// antenna heights above ground, the interferer's frequency and polarisation,
// the climate at the mean of the two sites as for a link), FDR and XPD from
// channel_rejection.h, and the signal base counted only above 1.
//
// Long-term: Lb at the long percentage, summed in power over the interferers;
// N, I/N, the threshold degradation and the margin after it. Short-term: Lb at
// the short percentage for the worst long-term interferer and for every pair
// listed (long-term I above N - 30 dB).
//
// Pairs are left out when: they belong to the victim's own link; the sites are
// further apart than the radius; the channels are further apart than five
// times the sum of their widths; or a bound (loss_bound.h) proves I below
// N - 30 dB (counted as pruned): first from the path's length with each
// antenna's horizontal cut alone, then, once the pair's profile is made, from
// its horizons and multipath activity with the antennas' whole losses.
// Sites closer than kCoSitedKm share no terrain path: their Lb is free space
// (92.44 + 20 log f + 20 log r) over the straight distance r between the
// antennas, at least 1 m, at both percentages.
//
// A pair whose interferer or receiver site lies on a terrain tile the GeoData
// folder lacks, or whose path leaves the loaded area, is refused: the whole
// receiver row then carries the error, so no aggregate is written without it.
//
// Threads: one TPairWorker per thread; the network, the map and the maps are
// only read.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "interference/channel_rejection.h"
#include "interference/link_stations.h"
#include "propagation/p2001_context.h"
#include "terrain/height_map.h"
#include "terrain/path_profile.h"

inline constexpr double kCoSitedKm = 0.05;
// A pair whose long-term I lies this far below the noise is negligible.
inline constexpr double kNegligibleBelowNoiseDb = 30;

struct TInterferenceOptions {
    double longPercent = 20;
    double shortPercent = 0.01;
    double radiusKm = 200;
    TRejectionRules rules;
    bool prune = true;  // false: every pair computed in full (the reference of the bound)
};

struct TInterferenceMaps {
    const TClimateMaps& climate;
    const TCompleteModelMaps& complete;
};

struct TPairInterference {
    const TStationSite* interferer = nullptr;
    double distanceKm = 0;
    double lossLongDb = 0;
    std::optional<double> lossShortDb;
    double txAntennaLossDb = 0, rxAntennaLossDb = 0;
    double fdrDb = 0, xpdDb = 0;
    double interferenceDbm = 0;
    std::optional<double> interferenceShortDbm;
};

struct TReceiverInterference {
    int line = 0;
    int direction = 1;  // 1: station 2 receives station 1 ("12"); 2: the reverse
    std::string stationName;
    double receiveFrequencyGHz = 0;
    double noiseDbm = 0;
    double marginDb = 0;
    double receivedDbm = 0;  // the wanted signal of the budget
    std::optional<double> interferenceDbm;  // long-term aggregate; none without interferers
    double thresholdDegradationDb = 0;
    std::optional<TPairInterference> worst;  // with its short-term I
    std::vector<TPairInterference> listed;   // long-term I above N - 30 dB
    std::size_t pairsEvaluated = 0, pairsPruned = 0;
    std::string error;  // empty when computed
    std::vector<std::string> warnings;

    double iOverNDb() const { return *interferenceDbm - noiseDbm; }
    double marginAfterInterferenceDb() const { return marginDb - thresholdDegradationDb; }
    // The received level over the worst interferer's short-term I.
    std::optional<double> cOverIShortDb() const;
};

struct TPairWorker {
    TPathProfile profile;
    TP2001Workspace workspace;
    std::vector<double> dist;
};

// The receiver of `direction` of `victim` against every usable station of
// `network`. `map` must hold every path within the radius. Errors of a pair
// go into the result's error; nothing is thrown.
TReceiverInterference receiverInterference(const TLinkStations& victim, int direction,
                                           std::span<const TLinkStations> network, const THeightMap& map,
                                           const TInterferenceMaps& maps, const TInterferenceOptions& options,
                                           TPairWorker& worker);

#pragma once
// A receiver's interference as kept once its run has ended. The run's station
// records, which TReceiverInterference points into, live only as long as the
// run: the record names each interferer by its link's line and station
// instead, so a window or an export can keep it beside the link.
// Plain values; thread-safe to copy.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "interference/receiver_interference.h"

// One pair of a receiver: the interferer and what it gives there.
struct TKeptPair {
    int interfererLine = 0;
    int interfererStation = 0;  // 1 or 2
    double distanceKm = 0;
    double lossLongDb = 0;
    std::optional<double> lossShortDb;
    double txAntennaLossDb = 0, rxAntennaLossDb = 0;
    double fdrDb = 0, xpdDb = 0;
    double interferenceDbm = 0;
    std::optional<double> interferenceShortDbm;
};

struct TReceiverRecord {
    int line = 0;
    int direction = 1;  // 1: station 2 receives station 1 ("12"); 2: the reverse
    std::string stationName;
    std::string status;  // receiverStatus(): "ok" or the error naming the line
    bool ok = false;
    double noiseDbm = 0;
    double marginDb = 0;
    std::optional<double> interferenceDbm;  // long-term aggregate; none without interferers
    double thresholdDegradationDb = 0;
    std::optional<TKeptPair> worst;
    std::optional<double> cOverIShortDb;
    std::vector<TKeptPair> listed;  // long-term I above N - 30 dB
    std::size_t pairsEvaluated = 0, pairsPruned = 0;
    std::vector<std::string> warnings;

    // nullopt without interferers or when refused.
    std::optional<double> iOverNDb() const;
    // nullopt when refused.
    std::optional<double> marginAfterInterferenceDb() const;
};

TReceiverRecord receiverRecord(const TReceiverInterference& receiver);

#pragma once
// The files of the interference calculation.
//   result table  one row per receiver, two per link (direction 12: station 2
//                 receives station 1; 21: the reverse), as CSV or JSON lines:
//                 row, direction, stationName, receiveFrequencyGHz, noiseDbm,
//                 interferenceDbm (long-term aggregate), iOverNDb,
//                 thresholdDegradationDb, marginDb, marginAfterInterferenceDb,
//                 worstInterfererRow, worstInterfererStation, worstInterfererDbm,
//                 shortTermInterferenceDbm (the worst interferer at the
//                 short-term percentage), cOverIShortDb, pairsEvaluated,
//                 pairsPruned, status ("ok" or the error), warnings. A receiver
//                 without interferers has empty interference cells (null in
//                 JSON) and a threshold degradation of 0; a refused one only
//                 its row, direction, station name, status and warnings.
//   pairs list    CSV, every pair whose long-term I is above N - 30 dB:
//                 interfererRow, interfererStation, victimRow, victimDirection,
//                 distanceKm, lossLongDb, lossShortDb, txAntennaLossDb,
//                 rxAntennaLossDb, fdrDb, xpdDb, interferenceDbm,
//                 interferenceShortDbm.
// Reals with 17 significant digits. Pure functions; thread-safe.

#include <string>

#include "interference/interference_run.h"
#include "network/batch_output.h"

// The rows each table line gives: station 2 receiving, then station 1.
inline constexpr int kReceiversPerLink = 2;

class TInterferenceOutput {
public:
    explicit TInterferenceOutput(TBatchFormat format) : format_(format) {}

    // The header line of the CSV table; empty for JSON lines.
    std::string header() const;
    // How its result files are read back: the comma and the decimal point,
    // two rows (receivers) per table line.
    TResultLayout layout() const { return {format_, header(), {}, kReceiversPerLink}; }
    // Both texts of a receiver, ending with a line feed (the pairs: one per pair).
    TReceiverText text(const TReceiverInterference& receiver) const;

    static std::string pairsHeader();

private:
    TBatchFormat format_;
};

// "12" or "21".
std::string directionText(int direction);

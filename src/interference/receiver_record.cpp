/*
 * Turns the result for one receiver into a record to be kept, in which an interferer is named by
 * its table line and station number instead of a pointer into the network.
 */
#include "interference/receiver_record.h"

#include "interference/interference_run.h"

namespace {

TKeptPair keptPair(const TPairInterference& pair) {
    return {pair.interferer->line, pair.interferer->station, pair.distanceKm, pair.lossLongDb, pair.lossShortDb,
            pair.txAntennaLossDb, pair.rxAntennaLossDb, pair.fdrDb, pair.xpdDb, pair.interferenceDbm,
            pair.interferenceShortDbm};
}

}  // namespace

// Empty for a failed row and for one without evaluated interferers, so the aggregate is not read
// when absent.
std::optional<double> TReceiverRecord::iOverNDb() const {
    if (!ok || !interferenceDbm) return std::nullopt;
    return *interferenceDbm - noiseDbm;
}

// Needs no aggregate: without interferers the degradation is 0 and the budget's margin comes back
// unchanged.
std::optional<double> TReceiverRecord::marginAfterInterferenceDb() const {
    if (!ok) return std::nullopt;
    return marginDb - thresholdDegradationDb;
}

TReceiverRecord receiverRecord(const TReceiverInterference& receiver) {
    TReceiverRecord record;
    record.line = receiver.line;
    record.direction = receiver.direction;
    record.stationName = receiver.stationName;
    record.status = receiverStatus(receiver);
    record.ok = receiver.error.empty();
    record.noiseDbm = receiver.noiseDbm;
    record.marginDb = receiver.marginDb;
    record.interferenceDbm = receiver.interferenceDbm;
    record.thresholdDegradationDb = receiver.thresholdDegradationDb;
    // A failed row can still hold a worst pair from before the error; ok tells the two cases
    // apart.
    if (receiver.worst) {
        record.worst = keptPair(*receiver.worst);
        record.cOverIShortDb = receiver.cOverIShortDb();
    }
    for (const TPairInterference& pair : receiver.listed) record.listed.push_back(keptPair(pair));
    record.pairsEvaluated = receiver.pairsEvaluated;
    record.pairsPruned = receiver.pairsPruned;
    record.warnings = receiver.warnings;
    return record;
}

#pragma once
// The interference of a network in its GIS files.
//
// A link's line gains, for each receiver with "12" (station 2 receives
// station 1) or "21" appended, the cells of its row of "tav-calc
// interference" (interference/interference_output.h): noiseDbm,
// interferenceDbm, iOverNDb, thresholdDegradationDb, marginDb (unless the
// line has it already from the link's results), marginAfterInterferenceDb,
// worstInterfererRow, worstInterfererStation, worstInterfererDbm,
// shortTermInterferenceDbm, cOverIShortDb, pairsEvaluated, pairsPruned and
// interferenceStatus ("ok" or the error). A cell the row leaves empty is
// left out.
//
// A pair listed (long-term I above N - 30 dB) becomes a line from the
// interferer's site to the receiving station, named "interferer → receiver",
// with the columns of the pairs list (interfererRow, interfererStation,
// victimRow, victimDirection, distanceKm, lossLongDb, lossShortDb,
// txAntennaLossDb, rxAntennaLossDb, fdrDb, xpdDb, interferenceDbm,
// interferenceShortDbm) and its iOverNDb, coloured by the class of its I/N
// (interference/interference_class.h). Pure functions.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/margin_class.h"
#include "export/link_features.h"
#include "interference/receiver_record.h"

// Adds the receivers' cells to a line's `properties`.
void addInterferenceProperties(std::vector<TFeatureProperty>& properties, std::span<const TReceiverRecord> receivers);

// The worse margin after interference of the receivers; nullopt when one was refused.
std::optional<double> worseMarginAfterInterferenceDb(std::span<const TReceiverRecord> receivers);

// Hex colour "#RRGGBB".
std::string hexColour(TMarginColour colour);

struct TPairEnds {
    TGeoPoint interferer;
    TGeoPoint receiver;
    std::string interfererName, receiverName;
};

TLinkFeature pairFeature(const TReceiverRecord& receiver, const TKeptPair& pair, const TPairEnds& ends);

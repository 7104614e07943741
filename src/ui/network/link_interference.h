#pragma once
// The interference of one link of a network as the window keeps it: its two
// receivers (direction 12: station 2 receives station 1; 21: the reverse) and
// the link's rows of the result table and of the pairs list exactly as
// "tav-calc interference" writes them (CSV), with the worse of the two
// receivers for the table panel and the map.

#include <array>
#include <optional>
#include <string>

#include "interference/receiver_record.h"

struct TLinkInterference {
    std::array<TReceiverRecord, 2> receivers;  // [0]: direction 12, [1]: direction 21
    std::string csvRows;                       // both receivers' rows
    std::string pairsCsv;                      // both receivers' lines of the pairs list

    // Both receivers computed.
    bool ok() const;
    // The first refusal of a receiver; empty when both are computed.
    std::string error() const;
    // The higher I/N of the two; nullopt when neither has an interferer.
    std::optional<double> worseIOverNDb() const;
    // The larger threshold degradation; nullopt when a receiver was refused.
    std::optional<double> worseDegradationDb() const;
    // The smaller margin after interference; nullopt when a receiver was refused.
    std::optional<double> worseMarginAfterDb() const;
};

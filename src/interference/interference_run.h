#pragma once
// Running the interference calculation of a table of links, in two passes:
//   1. every link of the table is computed as tav-calc batch computes it (its
//      budget, on the tiles of its group, loaded once per group) and kept as
//      its stations (link_stations.h): the transmitters of the whole network;
//   2. the receivers of the links of this run's plan (the whole table, a shard
//      of it or what a stopped run left) are computed group by group, each
//      group on its tile block widened by the radius (and held to the area of
//      the network's stations), its receivers in parallel (oneTBB).
// Rows come back in table order, two per link (direction 12, then 21), as
// soon as they and every row before them are finished (rows_in_order.h); a
// requested stop lets the receivers under way finish and writes a whole
// prefix of the result, never one of a link's two rows without the other.
//
// runInterference blocks its caller; `write`, `writePairs` and `source` are
// called on the caller's thread, `rowText` and `progress` on worker threads
// (`progress` serialised).

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>

#include "interference/receiver_interference.h"
#include "network/link_groups.h"
#include "network/network_run.h"
#include "network/rows_in_order.h"

// The text of one receiver: its result row and its lines of the pairs list.
struct TReceiverText {
    TResultRow row;
    std::string pairs;
};

struct TInterferenceRun {
    std::string geoDataPath;  // ends with "/"
    int threads = 0;          // 0: all cores
    TInterferenceOptions options;
    std::function<TReceiverText(const TReceiverInterference& receiver)> rowText;
    std::function<void(const std::string& row)> write;       // in table order
    std::function<void(const std::string& pairs)> writePairs;  // in table order; may be empty
    std::function<void(std::size_t done, std::size_t total)> progress;  // receivers; may be empty
    std::stop_token stop;
    std::size_t heldRowBytes = 64u << 20;
};

struct TInterferenceSummary {
    std::size_t written = 0;  // receiver rows written
    std::size_t failed = 0;
    std::size_t warned = 0;
    std::size_t pairsEvaluated = 0, pairsPruned = 0;
    bool stopped = false;
};

// `network` is the plan of the whole table (the transmitters), `victims` the
// plan of the links whose receivers this run writes. Throws TavError only when
// the maps cannot be read (before any row is written) or a row cannot be
// written.
TInterferenceSummary runInterference(const TLinkPlan& network, const TLinkPlan& victims, const TLinkRowSource& source,
                                     const TInterferenceRun& run);

// The status of a receiver row: "ok" or the error naming the table line.
std::string receiverStatus(const TReceiverInterference& receiver);

#pragma once
// Running a table of links: the links are grouped by the block of terrain
// tiles a single calculation of each would load (the tiles under its map view,
// see link_command.h), each block is loaded once, and the links of a block are
// computed in parallel (oneTBB). Blocks go in the order of their first link;
// one block is in memory at a time. The climate maps are read once for the
// whole table, while the first block loads.
//
// Rows come back in the order of the table: `write` gets a link's row as soon
// as that link and every link before it are finished; the rows finished ahead
// of an earlier link wait for it in memory. A requested stop lets
// the links under way finish and writes no row after the first unfinished one,
// so what was written is a whole prefix of the result.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "app/calc/batch_link.h"
#include "core/input_data.h"

// One row of the table.
struct TBatchLink {
    int line = 0;                     // line of the table the row starts on
    std::vector<std::string> fields;  // the row's fields as written
    std::optional<TInputData> input;  // nullopt when the row was refused
    std::string error;                // why it was refused
};

// The status of a link computed and saved.
inline constexpr const char* kBatchOkStatus = "ok";

struct TBatchRow {
    std::string text;
    bool ok = false;  // false when the row carries an error
};

// The row of a finished link; `output` is null for a link that could not be
// computed, and `status` is kBatchOkStatus or the error message. Called on worker
// threads, several at once.
using TBatchRowText =
    std::function<TBatchRow(const TBatchLink& link, const TBatchLinkOutput* output, const std::string& status)>;

struct TBatchRun {
    std::string geoDataPath;  // ends with "/"
    int threads = 0;          // 0: all cores
    TBatchLinkRequest request;
    TBatchRowText rowText;
    // Called on worker threads with each computed link before its row; may be
    // empty. A TavError it throws becomes the link's status, its results kept.
    std::function<void(const TBatchLink& link, const TBatchLinkOutput& output)> save;
    std::function<void(const std::string& row)> write;            // in table order
    std::function<void(std::size_t done, std::size_t total)> progress;  // serialised; may be empty
    std::stop_token stop;
};

struct TBatchSummary {
    std::size_t written = 0;  // rows written
    std::size_t failed = 0;   // of them, rows whose status is an error
    int areaLoads = 0;        // tile blocks loaded
    bool stopped = false;
};

// Throws TavError only when the climate maps cannot be read (before any row is
// written); every error of a link goes into its row. Writes nothing into the
// working folder (tiles are read in memory), so runs may share one.
TBatchSummary runBatch(std::span<const TBatchLink> links, const TBatchRun& run);

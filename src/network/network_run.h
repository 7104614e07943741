#pragma once
// Running a table of links: the links are grouped by the block of terrain
// tiles each loads (link_groups.h), each block is loaded once, and the links
// of a block are computed in parallel (oneTBB), a chunk at a time. Blocks go
// in the order of their first link; one block is in memory at a time. The
// climate maps are read once for the whole run, while the first block loads.
//
// The run holds the plan and a chunk of rows, never the table: the rows of a
// group are read again from their source when the group comes. Rows come back
// in the order of the plan: `write` gets a link's row as soon as that link and
// every link before it are finished (rows finished ahead wait in bounded
// memory, rows_in_order.h). A requested stop lets the links under way finish
// and writes no row after the first unfinished one, so what was written is a
// whole prefix of the result.
//
// runNetwork blocks its caller; `write` and `source` are called on the
// caller's thread, `rowText`, `save` and `progress` on worker threads
// (`progress` serialised). A window runs it on a worker thread and stops it
// through `stop`.

#include <cstddef>
#include <functional>
#include <span>
#include <stop_token>
#include <string>

#include "network/link_groups.h"
#include "network/link_table.h"
#include "network/network_link.h"
#include "network/rows_in_order.h"

// The status of a link computed and saved.
inline constexpr const char* kLinkOkStatus = "ok";

// The row of a finished link; `output` is null for a link that could not be
// computed, and `status` is kLinkOkStatus or the error message. Called on
// worker threads, several at once.
using TResultRowText =
    std::function<TResultRow(const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status)>;

// The row of a planned link, read again (for a file: by seeking to it).
using TLinkRowSource = std::function<TLinkRow(const TPlannedLink& link)>;

struct TNetworkRun {
    std::string geoDataPath;  // ends with "/"
    int threads = 0;          // 0: all cores
    TNetworkLinkRequest request;
    bool byMapZoom = true;  // links load their map view (link_view.h), else their path's area
    TResultRowText rowText;
    // Called on worker threads with each computed link before its row; may be
    // empty. A TavError it throws becomes the link's status, its results kept.
    std::function<void(const TLinkRow& link, const TNetworkLinkOutput& output)> save;
    std::function<void(const std::string& row)> write;                  // in table order
    std::function<void(std::size_t done, std::size_t total)> progress;  // may be empty
    std::stop_token stop;
    std::size_t heldRowBytes = 64u << 20;  // rows waiting for earlier ones, beyond it on disk
};

struct TNetworkSummary {
    std::size_t written = 0;  // rows written
    std::size_t failed = 0;   // of them, rows whose status is an error
    std::size_t warned = 0;   // rows with warnings about their link's data
    int areaLoads = 0;        // tile blocks loaded
    bool stopped = false;
};

// Throws TavError only when the climate maps cannot be read (before any row is
// written) or a row cannot be written; every error of a link goes into its
// row.
TNetworkSummary runNetwork(const TLinkPlan& plan, const TLinkRowSource& source, const TNetworkRun& run);

// The same for rows in memory.
TNetworkSummary runNetwork(std::span<const TLinkRow> rows, const TNetworkRun& run);

// The plan of a table, read once from the reader's position to the end.
// Throws TavError as TLinkTableReader::next does, and when `stop` is
// requested while it reads.
TLinkPlan planTable(TLinkTableReader& table, bool byMapZoom, std::stop_token stop = {});

// The rows of a planned table, read again by seeking.
TLinkRowSource tableRowSource(TLinkTableReader& table);

#pragma once
// Links grouped by the block of terrain tiles each loads, so that a block is
// loaded once for all of its links. A block is the one-degree tiles under the
// link's area (link_view.h); groups come in the order of their first link, so
// the rows of a table sorted by region can be written as it goes.
//
// A plan holds a few bytes per link (where its row is, which group), never
// the rows: the run reads each row again when its group comes. Shards split
// a plan into whole groups, so N tasks together load each block once.
// Pure functions; thread-safe for different plans.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "network/link_table.h"
#include "terrain/height_map.h"

// The one-degree tiles hgtMap loads for an area: floor of each edge.
struct TTileBlock {
    int latMin, latMax, lonMin, lonMax;
    auto operator<=>(const TTileBlock&) const = default;
};

TTileBlock tileBlockOf(const TMapEdges& area);

// One link of a plan.
struct TPlannedLink {
    std::uint64_t position = 0;  // where the row source finds the row (a byte offset, an index)
    int line = 0;                // the row's line in the table
    int group = -1;              // its group; -1 for a row refused before any load
};

// The links of one tile block, as indices into the plan's links in table order.
struct TLinkGroup {
    TTileBlock block{};
    TMapEdges area{};  // the area loaded for the group: its first link's
    std::vector<std::uint32_t> links;
};

struct TLinkPlan {
    std::vector<TPlannedLink> links;  // in table order
    std::vector<TLinkGroup> groups;   // in the order of their first link

    // Adds a row: to the group of its area's block, or refused without an area.
    void add(std::uint64_t position, int line, const std::optional<TMapEdges>& area);

    // The links of shard `index` of `count`: whole groups, dealt so that the
    // shards' link counts are as even as whole groups allow (largest groups
    // first, each to the shard with fewest links, the lower shard on a tie),
    // and the refused rows in turn. Table order is kept within the shard.
    TLinkPlan shard(std::size_t index, std::size_t count) const;

    // The links on lines after `line` (what a stopped run has left to do).
    TLinkPlan after(int line) const;

private:
    TLinkPlan kept(const std::vector<bool>& keep) const;

    std::map<TTileBlock, std::size_t> groupOfBlock_;
};

// The area of a row as the plan takes it: nullopt for a refused row; `error`
// gets the reason when the area itself is refused (a map view too large).
std::optional<TMapEdges> plannedArea(const TLinkRow& row, bool byMapZoom, std::string& error);

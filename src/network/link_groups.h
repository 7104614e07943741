#pragma once
// Links grouped by the block of terrain tiles each loads, so that a block is
// loaded once for all of its links. A block is the one-degree tiles under the
// link's area (link_view.h); groups come in the order of their first link, so
// the rows of a table sorted by region can be written as it goes.
//
// A plan holds a few bytes per link (where its row is, which group), never
// the rows: the run reads each row again when its group comes. Shards split
// a plan into equal shares of links, by whole groups where they fit; a group
// larger than the room left in any share is split by rows, and each task
// holding part of it loads its block.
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

    // The links of shard `index` of `count`. Shard k's share is
    // floor((k+1)T/count) - floor(kT/count) of the T links, so shares differ
    // by one link at most. Groups are dealt largest first (the earlier group
    // on a tie), each whole to the shard with the most room left (the lower
    // shard on a tie) when it fits there; a group that fits nowhere fills the
    // shards with the most room in turn, its rows in table order. The refused
    // rows come last, dealt the same way. Table order is kept within the
    // shard; every task computes the same deal from the same plan.
    TLinkPlan shard(std::size_t index, std::size_t count) const;

    // The links on lines after `line` (what a stopped run has left to do).
    TLinkPlan after(int line) const;

private:
    TLinkPlan kept(const std::vector<bool>& keep) const;
    // The shard of every link (see shard()).
    std::vector<std::size_t> shardOfLinks(std::size_t count) const;

    std::map<TTileBlock, std::size_t> groupOfBlock_;
};

// The area of a row as the plan takes it: nullopt for a refused row; `error`
// gets the reason when the area itself is refused (a map view too large).
std::optional<TMapEdges> plannedArea(const TLinkRow& row, bool byMapZoom, std::string& error);

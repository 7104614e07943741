/*
 * Builds a plan that groups links by the terrain tiles they need and divides it among shards.
 * add() is the one place where links and groups are created, and shard() and after() mark the
 * links to keep and rebuild a smaller plan through it, so group numbers and link indices match the
 * new plan. Rows without an area belong to no group but are still planned and dealt.
 */
#include "network/link_groups.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/tav_error.h"
#include "network/link_view.h"

TTileBlock tileBlockOf(const TMapEdges& area) {
    // floor rounds down below zero too: -0.5 lies in tile -1, where a bare cast would give 0.
    return {static_cast<int>(std::floor(area.south)), static_cast<int>(std::floor(area.north)),
            static_cast<int>(std::floor(area.west)), static_cast<int>(std::floor(area.east))};
}

void TLinkPlan::add(std::uint64_t position, int line, const std::optional<TMapEdges>& area) {
    TPlannedLink link{position, line, -1};
    if (area) {
        const TTileBlock block = tileBlockOf(*area);
        // The would-be index of a new group is offered; if the block is known, nothing is inserted
        // and entry holds the existing group's index.
        const auto [entry, added] = groupOfBlock_.try_emplace(block, groups.size());
        if (added) groups.push_back({block, *area, {}});
        link.group = static_cast<int>(entry->second);
        groups[entry->second].links.push_back(static_cast<std::uint32_t>(links.size()));
    }
    links.push_back(link);
}

TLinkPlan TLinkPlan::kept(const std::vector<bool>& keep) const {
    TLinkPlan plan;
    for (std::size_t k = 0; k < links.size(); ++k) {
        if (!keep[k]) continue;
        const int group = links[k].group;
        // The group's area stands in for the link's own, which is not stored; both have the same
        // tile block, so links that shared a group share one again.
        plan.add(links[k].position, links[k].line,
                 group < 0 ? std::nullopt : std::optional(groups[static_cast<std::size_t>(group)].area));
    }
    return plan;
}

namespace {

// Deals `links` (indices of a plan's links in table order) to the shards with
// room left: whole to the roomiest shard when it fits there, else in turn to
// the roomiest ones, a share of rows each.
void dealLinks(const std::vector<std::uint32_t>& links, std::vector<std::size_t>& room,
               std::vector<std::size_t>& shardOf) {
    const auto roomiest = [&room] {
        // max_element returns the first of equal maxima, hence the lower shard on a tie.
        return static_cast<std::size_t>(std::max_element(room.begin(), room.end()) - room.begin());
    };
    std::size_t next = 0;
    while (next < links.size()) {
        const std::size_t shard = roomiest();
        // With room for 4 and 3, a group of 5 puts four links in the first shard and one in the
        // second. The rooms add up to the number of links, so some room is left while links
        // remain.
        const std::size_t taken = std::min(room[shard], links.size() - next);
        for (std::size_t k = next; k < next + taken; ++k) shardOf[links[k]] = shard;
        room[shard] -= taken;
        next += taken;
    }
}

}  // namespace

std::vector<std::size_t> TLinkPlan::shardOfLinks(std::size_t count) const {
    std::vector<std::size_t> room(count);
    // Differences of rounded-down running totals add up to exactly the number of links: 10 links
    // in 3 shards give 3, 3 and 4.
    for (std::size_t k = 0; k < count; ++k) room[k] = (k + 1) * links.size() / count - k * links.size() / count;
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a].links.size() > groups[b].links.size(); });
    std::vector<std::size_t> shardOf(links.size(), 0);
    for (const std::size_t g : order) dealLinks(groups[g].links, room, shardOf);
    std::vector<std::uint32_t> refused;
    for (std::size_t k = 0; k < links.size(); ++k)
        if (links[k].group < 0) refused.push_back(static_cast<std::uint32_t>(k));
    dealLinks(refused, room, shardOf);
    return shardOf;
}

TLinkPlan TLinkPlan::shard(std::size_t index, std::size_t count) const {
    const std::vector<std::size_t> shardOf = shardOfLinks(count);
    std::vector<bool> keep(links.size());
    for (std::size_t k = 0; k < links.size(); ++k) keep[k] = shardOf[k] == index;
    return kept(keep);
}

TLinkPlan TLinkPlan::after(int line) const {
    std::vector<bool> keep(links.size());
    for (std::size_t k = 0; k < links.size(); ++k) keep[k] = links[k].line > line;
    return kept(keep);
}

std::optional<TMapEdges> plannedArea(const TLinkRow& row, bool byMapZoom, std::string& error) {
    // A row already refused leaves error untouched, as its reason is in the row itself.
    if (!row.input) return std::nullopt;
    try {
        return linkArea(*row.input, byMapZoom);
    } catch (const TavError& e) {
        error = e.what();
        return std::nullopt;
    }
}

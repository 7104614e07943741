#include "network/link_groups.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/tav_error.h"
#include "network/link_view.h"

TTileBlock tileBlockOf(const TMapEdges& area) {
    return {static_cast<int>(std::floor(area.south)), static_cast<int>(std::floor(area.north)),
            static_cast<int>(std::floor(area.west)), static_cast<int>(std::floor(area.east))};
}

void TLinkPlan::add(std::uint64_t position, int line, const std::optional<TMapEdges>& area) {
    TPlannedLink link{position, line, -1};
    if (area) {
        const TTileBlock block = tileBlockOf(*area);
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
        plan.add(links[k].position, links[k].line,
                 group < 0 ? std::nullopt : std::optional(groups[static_cast<std::size_t>(group)].area));
    }
    return plan;
}

TLinkPlan TLinkPlan::shard(std::size_t index, std::size_t count) const {
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a].links.size() > groups[b].links.size(); });
    std::vector<std::size_t> load(count, 0);
    std::vector<bool> groupKept(groups.size(), false);
    for (const std::size_t g : order) {
        const std::size_t lightest = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        load[lightest] += groups[g].links.size();
        groupKept[g] = lightest == index;
    }
    std::vector<bool> keep(links.size());
    std::size_t refused = 0;
    for (std::size_t k = 0; k < links.size(); ++k)
        keep[k] = links[k].group < 0 ? refused++ % count == index : groupKept[static_cast<std::size_t>(links[k].group)];
    return kept(keep);
}

TLinkPlan TLinkPlan::after(int line) const {
    std::vector<bool> keep(links.size());
    for (std::size_t k = 0; k < links.size(); ++k) keep[k] = links[k].line > line;
    return kept(keep);
}

std::optional<TMapEdges> plannedArea(const TLinkRow& row, bool byMapZoom, std::string& error) {
    if (!row.input) return std::nullopt;
    try {
        return linkArea(*row.input, byMapZoom);
    } catch (const TavError& e) {
        error = e.what();
        return std::nullopt;
    }
}

#include "network/link_groups.h"

#include <cmath>
#include <map>
#include <optional>

TTileBlock tileBlockOf(const TMapEdges& area) {
    return {static_cast<int>(std::floor(area.south)), static_cast<int>(std::floor(area.north)),
            static_cast<int>(std::floor(area.west)), static_cast<int>(std::floor(area.east))};
}

std::vector<TLinkGroup> groupLinksByArea(const std::vector<std::optional<TMapEdges>>& areas) {
    std::vector<TLinkGroup> groups;
    std::map<TTileBlock, std::size_t> groupOfBlock;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        if (!areas[k]) continue;
        const TTileBlock block = tileBlockOf(*areas[k]);
        const auto [entry, added] = groupOfBlock.try_emplace(block, groups.size());
        if (added) groups.push_back({block, {}, {}});
        TLinkGroup& group = groups[entry->second];
        group.links.push_back(k);
        group.areas.push_back(*areas[k]);
    }
    return groups;
}

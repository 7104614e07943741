#pragma once
// Links grouped by the block of terrain tiles each loads, so that a block is
// loaded once for all of its links. A block is the one-degree tiles under the
// link's area (link_view.h); groups come in the order of their first link, so
// the rows of a table sorted by region can be written as it goes.
// Pure functions; thread-safe.

#include <compare>
#include <optional>
#include <cstddef>
#include <vector>

#include "terrain/height_map.h"

// The one-degree tiles hgtMap loads for an area: floor of each edge.
struct TTileBlock {
    int latMin, latMax, lonMin, lonMax;
    auto operator<=>(const TTileBlock&) const = default;
};

TTileBlock tileBlockOf(const TMapEdges& area);

// The links of one tile block: their indices in the list given, and the area
// of each (the first one's is what is loaded for the group).
struct TLinkGroup {
    TTileBlock block{};
    std::vector<std::size_t> links;
    std::vector<TMapEdges> areas;
};

// Groups the links by the tile block of their areas; `areas[k]` is the area of
// link k, and links with no area (refused rows) are left out.
std::vector<TLinkGroup> groupLinksByArea(const std::vector<std::optional<TMapEdges>>& areas);

#pragma once
// --shard K/N: task K of N tasks that share a table of links (whole groups of
// links, network/link_groups.h).

#include <cstddef>
#include <string>

struct TShard {
    std::size_t index = 0;  // K
    std::size_t count = 1;  // N
};

// Throws TavError naming the option unless the text is K/N, 0 <= K < N.
TShard readShard(const std::string& text);

// Running a table of links: a stop keeps the rows written a whole prefix of the
// table, links are grouped so that a block of tiles is loaded once, rows come
// in table order whether they wait in memory or on disk, an error while
// saving a link's files goes into its status with its results, and shards
// take equal shares of the links, by whole groups where they fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/real_geodata.h"
#include "base/tav_error.h"
#include "network/network_run.h"

namespace {

// `count` copies of the link on the real tile, one per line from line 2.
std::vector<TLinkRow> sameLinks(int count) {
    std::vector<TLinkRow> links;
    for (int k = 0; k < count; ++k) links.push_back({k + 2, {}, seaToCityLink(), {}});
    return links;
}

// Rows are "<line>;<status>\n"; the run writes them into `written`.
TNetworkRun recordingRun(std::vector<std::string>& written) {
    TNetworkRun run;
    run.geoDataPath = kGeoData;
    run.threads = 2;
    run.rowText = [](const TLinkRow& link, const TNetworkLinkOutput*, const std::string& status) {
        return TResultRow{std::to_string(link.line) + ";" + status + "\n", status == kLinkOkStatus};
    };
    run.write = [&written](const std::string& row) { written.push_back(row); };
    return run;
}

TEST(BatchRun, StopWritesAWholePrefixOfTheTable) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    const std::vector<TLinkRow> links = sameLinks(40);
    std::vector<std::string> written;
    std::stop_source stop;
    TNetworkRun run = recordingRun(written);
    run.stop = stop.get_token();
    // The stop comes as the first link finishes, while the others are under way.
    run.rowText = [&stop, rowText = run.rowText](const TLinkRow& link, const TNetworkLinkOutput* output,
                                                 const std::string& status) {
        if (link.line == 2) stop.request_stop();
        return rowText(link, output, status);
    };
    const TNetworkSummary summary = runNetwork(links, run);
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.written, written.size());
    EXPECT_GE(written.size(), 1u);
    EXPECT_LT(written.size(), links.size());
    for (std::size_t k = 0; k < written.size(); ++k) EXPECT_EQ(written[k], std::to_string(k + 2) + ";ok\n");
}

TEST(BatchRun, BlockOfTilesIsLoadedOnceAndRowsComeInTableOrder) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::vector<TLinkRow> links = sameLinks(6);
    links[2].input->mapZoom = 9;  // a view over four tiles: another block
    links[4].input->mapZoom = 9;
    // Rows 5 and 7 finish before rows 4 and 6: they wait in memory, or with
    // no memory for them in the temporary file.
    for (const std::size_t heldRowBytes : {std::size_t{64} << 20, std::size_t{0}}) {
        std::vector<std::string> written;
        TNetworkRun run = recordingRun(written);
        run.heldRowBytes = heldRowBytes;
        const TNetworkSummary summary = runNetwork(links, run);
        EXPECT_EQ(summary.areaLoads, 2);
        EXPECT_FALSE(summary.stopped);
        ASSERT_EQ(written.size(), links.size());
        for (std::size_t k = 0; k < written.size(); ++k)
            EXPECT_EQ(written[k], std::to_string(k + 2) + ";ok\n") << "rows in the order of the table";
    }
}

TEST(BatchRun, SaveErrorGoesIntoTheStatusAndTheOthersGoOn) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    const std::vector<TLinkRow> links = sameLinks(3);
    std::vector<std::string> written;
    std::vector<char> withResults(links.size() + 2);  // by line; written from worker threads
    TNetworkRun run = recordingRun(written);
    run.rowText = [&withResults](const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) {
        withResults[static_cast<std::size_t>(link.line)] = output != nullptr;
        return TResultRow{std::to_string(link.line) + ";" + status + "\n", status == kLinkOkStatus};
    };
    run.save = [](const TLinkRow& link, const TNetworkLinkOutput&) {
        if (link.line == 3) throw TavError("Файл «row3.tif» не удаётся записать.");
    };
    const TNetworkSummary summary = runNetwork(links, run);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(written, (std::vector<std::string>{"2;ok\n", "3;Строка 3: Файл «row3.tif» не удаётся записать.\n",
                                                 "4;ok\n"}));
    EXPECT_TRUE(withResults[3]) << "the link's results are kept";
}

}  // namespace

namespace {

// Groups of 5, 4, 3, 2 and 1 links (by block) and two refused rows.
TLinkPlan planOfGroups() {
    TLinkPlan plan;
    const int sizes[] = {5, 4, 3, 2, 1};
    int line = 2;
    for (int g = 0; g < 5; ++g)
        for (int k = 0; k < sizes[g]; ++k, ++line)
            plan.add(static_cast<std::uint64_t>(line), line, TMapEdges{57.5, 57.4, 11.5 + g, 11.4 + g});
    plan.add(100, line++, std::nullopt);
    plan.add(101, line, std::nullopt);
    return plan;
}

// Each row in exactly one shard, in table order within it; returns the
// shards' link counts.
std::vector<std::size_t> checkedShardSizes(const TLinkPlan& plan, std::size_t count) {
    std::vector<int> lines;
    std::vector<std::size_t> sizes;
    for (std::size_t shard = 0; shard < count; ++shard) {
        const TLinkPlan part = plan.shard(shard, count);
        sizes.push_back(part.links.size());
        for (const TPlannedLink& link : part.links) lines.push_back(link.line);
        EXPECT_TRUE(std::is_sorted(part.links.begin(), part.links.end(),
                                   [](const TPlannedLink& a, const TPlannedLink& b) { return a.line < b.line; }));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines.size(), plan.links.size());
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "each row in one shard";
    return sizes;
}

TEST(LinkPlan, ShardsTakeWholeGroupsWhereTheyFitTheShares) {
    const TLinkPlan plan = planOfGroups();
    // Shares of 8 and 9: 4 + 3 and a refused row against 5 + 2 + 1 and the other.
    EXPECT_EQ(checkedShardSizes(plan, 2), (std::vector<std::size_t>{8, 9}));
    for (std::size_t shard = 0; shard < 2; ++shard)
        for (const TLinkGroup& group : plan.shard(shard, 2).groups)
            for (const TLinkGroup& whole : plan.groups)
                if (whole.block == group.block) {
                    EXPECT_EQ(group.links.size(), whole.links.size()) << "whole groups";
                }
    EXPECT_EQ(plan.after(10).links.size(), plan.links.size() - 9);
}

// Regression: shards took whole groups only, so a table on one block of tiles
// went to the first task whole and the others got none of it.
TEST(LinkPlan, GroupLargerThanAShareIsSplitByRowsIntoEqualShares) {
    struct TCase {
        int links;
        std::size_t shards;
    };
    for (const TCase c : {TCase{40, 4}, TCase{41, 4}, TCase{20000, 4}, TCase{103, 10}, TCase{7, 3}}) {
        SCOPED_TRACE(std::to_string(c.links) + " links in " + std::to_string(c.shards) + " shards");
        TLinkPlan plan;
        for (int line = 2; line < c.links + 2; ++line)
            plan.add(static_cast<std::uint64_t>(line), line, TMapEdges{57.8, 57.3, 11.9, 11.5});
        const std::vector<std::size_t> sizes = checkedShardSizes(plan, c.shards);
        const auto [fewest, most] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_LE(*most - *fewest, 1u) << "shares differ by one link at most";
        for (std::size_t shard = 0; shard < c.shards; ++shard)
            EXPECT_EQ(plan.shard(shard, c.shards).groups.size(), 1u) << "one block, loaded by each task";
    }
}

}  // namespace

// Running a table of links: a stop keeps the rows written a whole prefix of the
// table, links are grouped so that a block of tiles is loaded once, and an
// error while saving a link's files goes into its status with its results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/real_geodata.h"
#include "core/tav_error.h"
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

TEST(BatchRun, BlockOfTilesIsLoadedOnceForItsLinks) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::vector<TLinkRow> links = sameLinks(6);
    links[2].input->mapZoom = 9;  // a view over four tiles: another block
    links[4].input->mapZoom = 9;
    std::vector<std::string> written;
    const TNetworkSummary summary = runNetwork(links, recordingRun(written));
    EXPECT_EQ(summary.areaLoads, 2);
    EXPECT_FALSE(summary.stopped);
    ASSERT_EQ(written.size(), links.size());
    for (std::size_t k = 0; k < written.size(); ++k)
        EXPECT_EQ(written[k], std::to_string(k + 2) + ";ok\n") << "rows in the order of the table";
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

// The finest zone grid over the real tile: every node holds what a grid of
// that one node at the same position gives, so the loop over 526,338 cells
// puts each cell's value at its own row and column for both zones. The fade
// depth is found by the replayed bisection, whose result does not depend on
// the cell searched before (the engine's settled secant starts from it, which
// moves the last digits).

#include <gtest/gtest.h>

#include <vector>

#include "core/comm_zones.h"
#include "real_geodata.h"

namespace {

struct TNode {
    int row;
    int column;
};

// Corners, edges, odd rows and columns, the nodes within 10 m of the stations
// ((384, 77) and (128, 435), which hold 10 dB in their own zone) and the
// cells on both sides of a row boundary.
const std::vector<TNode> kNodes{{0, 0},     {0, 512},   {512, 0},   {512, 512}, {256, 256}, {1, 511},
                                {511, 1},   {137, 401}, {402, 77},  {384, 77},  {128, 435}, {300, 511},
                                {301, 0},   {255, 257}, {3, 300},   {509, 250}};

TZoneGrid oneNodeGrid(const TZoneGrid& fine, TNode node)
{
    TZoneGrid single;
    single.side = 1;
    single.gridLat = {fine.gridLat[static_cast<std::size_t>(node.row)]};
    single.gridLon = {fine.gridLon[static_cast<std::size_t>(node.column)]};
    return single;
}

class FineZoneGrid : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_GEODATA(); }
};

TEST_F(FineZoneGrid, EveryNodeHoldsItsOwnSingleCellValue)
{
    auto session = loadedSession(seaToCityLink());
    session->geoClim();
    TZoneGrid fine;
    fine.layGrid(kArea.north, kArea.south, kArea.east, kArea.west, 513);
    const TZoneStation both[] = {TZoneStation::station1, TZoneStation::station2};
    const auto margins = [&](const TZoneGrid& grid) {
        const TZoneCellMethod replayed{{TExceedanceForm::factored, TFadeSearch::bracketedReplay}};
        return zoneMargins(both, grid, session->heightMap(), session->inputData(), session->climateData(), {},
                           replayed);
    };
    const auto all = margins(fine);
    ASSERT_TRUE(all);
    for (const TNode node : kNodes) {
        const auto single = margins(oneNodeGrid(fine, node));
        ASSERT_TRUE(single);
        for (std::size_t zone = 0; zone < 2; ++zone)
            EXPECT_EQ((*all)[zone].at(node.row, node.column), (*single)[zone].at(0, 0))
                << "zone " << zone + 1 << ", node " << node.row << ", " << node.column;
    }
}

}  // namespace

// The texts of the results panel: which label shows what, in which format.

#include <gtest/gtest.h>

#include <set>

#include "core/results_panel.h"

namespace {

// Index 0 of each array is a filler: direction 1, from station 1 to station 2, sits at index 1 and
// direction 2 at index 2. The numbers are picked for their rounding. 62.5 and 3.25 are exact in
// binary and lie halfway, so they print as "62" and "3.2", to the even digit.
TLinkResults sampleResults()
{
    TLinkResults r;
    r.pathLengthKm = 12.3456;
    r.azimuthDeg = {0, 360, 45};
    r.elevationDeg = 0.5729;
    r.potentialDb = {0, 145.4, 167};
    r.fresnelOverlapPercent = {0, 62.5, 0};
    r.overlapDistanceKm = {0, 5.37, 0};
    r.freeSpaceLossDb = {0, 122.04, 122.96};
    r.diffractionLossDb = {0, 3.25, 0};
    r.vegetationLossDb = {0, 0, 1.04};
    r.fadingDb = {0, -0.46, 12.3};
    r.atmosphereLossDb = {0, 0.1, 0.14};
    r.totalLossDb = {0, 124.9, 136.4};
    r.antennaLossDb = {0, 20.04, 0};
    r.marginDb = {0, -3.16, 30.6};
    r.rssiDbm = {0, -88.8, -54.4};
    return r;
}

TEST(ResultsPanel, EveryLabelInItsFormat)
{
    const TPanelTexts t = resultsPanelTexts(sampleResults());
    // A single elevation, 0.5729, gives two texts, "0.6" and, with the sign turned, "-0.6". A zero
    // overlap distance shows as "0", while 5.37 keeps its two decimals.
    const std::pair<const char*, const char*> expected[] = {
        {"Label30", "12.35"}, {"Label31", "360"},     {"Label32", "45"},      {"Label170", "0.6"},
        {"Label171", "-0.6"}, {"Label33", "145"},     {"Label34", "167"},     {"Label202", "62"},
        {"Label207", "0"},    {"Label209", "5.37"},   {"Label68", "0"},       {"Label36", "122.0"},
        {"Label37", "123.0"}, {"Label39", "3.2"},     {"Label40", "0.0"},     {"Label12", "0.0"},
        {"Label25", "1.0"},   {"Label41", "-0.5"},    {"Label42", "12.3"},    {"Label3", "0.1"},
        {"Label11", "0.1"},   {"Label48", "124.9"},   {"Label49", "136.4"},   {"Label8", "-3.2"},
        {"Label9", "30.6"},   {"Label10", "-88.8"},   {"Label76", "-54.4"},   {"Label220", "20.0"},
        {"Label221", "0.0"},
    };
    // The size check catches a label that is not in the list. A missing one makes at() throw,
    // which fails the test as well.
    EXPECT_EQ(t.size(), std::size(expected));
    for (const auto& [label, text] : expected)
        EXPECT_EQ(t.at(label), text) << label;
}

TEST(ResultsPanel, RowsNameEveryValueLabelOnce)
{
    std::set<std::string_view> labels;
    for (const TPanelRow& row : kResultsPanelRows)
        for (std::string_view label : {row.label12, row.label21}) {
            // An empty name means that the row has no label in that column. Without the skip, the
            // second empty name would count as a duplicate.
            if (!label.empty()) {
                EXPECT_TRUE(labels.insert(label).second) << label;
            }
        }
    // 29 is also the number of pairs expected in EveryLabelInItsFormat, so a new label has to be
    // added in both tests.
    EXPECT_EQ(labels.size(), 29u);
    const TPanelTexts t = resultsPanelTexts(sampleResults());
    for (std::string_view label : labels)
        EXPECT_TRUE(t.contains(label)) << label;
}

TEST(ResultsPanel, DirectionsFillTheirOwnColumn)
{
    const TPanelTexts t12 = budgetPanelTexts(sampleResults(), 1);
    const TPanelTexts t21 = budgetPanelTexts(sampleResults(), 2);
    EXPECT_EQ(t12.size(), 9u);
    EXPECT_EQ(t12.at("Label8"), "-3.2");
    EXPECT_FALSE(t12.contains("Label9"));
    EXPECT_EQ(t21.at("Label9"), "30.6");
    EXPECT_FALSE(t21.contains("Label8"));
}

} // namespace

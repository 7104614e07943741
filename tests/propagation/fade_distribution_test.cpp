// The fade distribution and its inversion: symmetry at 0 dB, rain floor,
// monotonic shape, bracket expansion, the no-bracket ends, and the early stop
// of the bisection giving the same bits as the full run.

#include "propagation/fade_distribution.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "p2001_fixture.h"
#include "propagation/all2001.h"
#include "propagation/fade_exceedance.h"

using namespace p2001test;

namespace {

// The context belongs to the workspace, so a reference from work.context() is valid only while
// this object lives.
struct TEvaluated {
    TP2001Workspace work;
    TP2001Result result;
};

// Runs the whole model so that the context holds Q0ca and the rain fields.
void evaluate(TEvaluated& e, const TClimateData& climate, const TProfile& p, double f, const char* pol = "H") {
    // Both antennas stand at 20 m. The workspace is the caller's, so the context can still be read
    // after the run.
    e.result = all2001(climate, p.dist, p.hgt, p.zone, f, 20, 20, pol, e.work);
}

// Changes p in a copy and leaves the rest of the climate as it was. The tests can thus ask for a p
// that no availability would give, such as 100.5 or -1.
TClimateData withPercent(TClimateData climate, double p) {
    climate.p = p;
    return climate;
}

// The reference search: the direct exceedance formula, with every bisection step carried out and
// no early stop.
constexpr TFadeMethod kDirectAllSteps{TExceedanceForm::direct, TFadeSearch::bisectionAllSteps};

// Keeps the context as the search left it, so that tests can compare its final state as well as
// the depth.
struct TInversion {
    double A;
    int evaluations;
    TP2001Context context;
};

// Searches on a copy of the context, so one model run can serve many searches. A null start means
// the search has no earlier result to begin from; otherwise the start is updated in place.
TInversion invert(const TP2001Context& prepared, const TClimateData& climate, TFadeMethod method,
                  TFadeStart* start = nullptr) {
    TInversion inv{0, 0, prepared};
    // The copied context brings along the count from the model's own search, so it is cleared to
    // count this search alone.
    inv.context.exceedanceCount = 0;
    inv.A = fadeForPercent(inv.context, climate, method, start);
    inv.evaluations = inv.context.exceedanceCount;
    return inv;
}

}  // namespace

// Enhancements and fades meet at 0 dB. The value there must be exactly 50, and a step of 1e-12 dB
// to either side may not jump away from it.
TEST(FadeExceedance, ClearAirIsExactlyFiftyPercentAtZeroDecibels) {
    TEvaluated e;
    evaluate(e, dryClimate(99.9), hillyProfile(101, 10, 100, 50), 8);
    // A copy is taken because fadeExceedance writes its intermediate values, such as Qcaf and
    // Qtot, into the context.
    TP2001Context c = e.work.context();
    ASSERT_FALSE(c.rain);
    EXPECT_EQ(fadeExceedance(c, 0.0), 50.0);
    EXPECT_NEAR(fadeExceedance(c, -1e-12), 50.0, 1e-9);
    EXPECT_NEAR(fadeExceedance(c, 1e-12), 50.0, 1e-9);
    EXPECT_EQ(c.Qtot, c.Qcaf);  // without rain the clear-air part is all
}

// At a negative depth Qrain is 100, so the rain part contributes all of Prain and the total cannot
// fall below it.
TEST(FadeExceedance, EnhancementsIncludeTheWholeRainProbability) {
    TEvaluated e;
    evaluate(e, temperateClimate(99.9), hillyProfile(101, 20, 100, 50), 18);
    TP2001Context c = e.work.context();
    ASSERT_TRUE(c.rain);
    for (double A : {-0.001, -1.0, -10.0, -40.0}) {
        EXPECT_GE(fadeExceedance(c, A), c.Prain) << A;
        // Qrain was set by the call on the line before, so the order of these two checks matters.
        EXPECT_EQ(c.Qrain, 100.0);
    }
}

TEST(FadeExceedance, NonIncreasingBetweenZeroAndHundredPercent) {
    for (const TClimateData& climate : {dryClimate(99.9), temperateClimate(99.9)}) {
        TEvaluated e;
        evaluate(e, climate, hillyProfile(301, 30, 200, 80), 23);
        TP2001Context c = e.work.context();
        // Starting from 100 makes the first comparison check the upper limit too.
        double previous = 100;
        // A step of 0.25 is exact in binary, so the 961 depths include 0 dB itself, where the two
        // forms meet.
        for (double A = -40; A <= 200; A += 0.25) {
            const double Q = fadeExceedance(c, A);
            EXPECT_GE(Q, 0.0);
            EXPECT_LE(Q, previous) << "A = " << A;
            previous = Q;
        }
    }
}

TEST(FadeExceedance, NonPositiveMultipathActivityIsReplacedAtTheFirstFade) {
    TEvaluated e;
    evaluate(e, dryClimate(99.9), hillyProfile(101, 10, 100, 50), 8);
    TP2001Context c = e.work.context();
    // The activity is cleared after the model run, so the replacement seen below can only come
    // from fadeExceedance.
    c.Q0ca = 0;
    // The value returned is not needed; the call is made for what it writes into the context.
    fadeExceedance(c, 3.0);
    EXPECT_EQ(c.Q0ca, 1e-9);
    EXPECT_TRUE(std::isfinite(c.Qtot));
}

TEST(FadeForPercent, SignFollowsTheTimePercentageAroundFifty) {
    TEvaluated e;
    evaluate(e, dryClimate(99.9), hillyProfile(101, 10, 100, 50), 8);
    const TP2001Context& c = e.work.context();
    // The three searches share one context and differ only in p: 50 % gives 0 dB, a rarer 49 % a
    // fade and a commoner 51 % an enhancement.
    EXPECT_NEAR(invert(c, withPercent(dryClimate(50), 50), kDirectBisection).A, 0.0, 1e-9);
    EXPECT_GT(invert(c, withPercent(dryClimate(50), 49), kDirectBisection).A, 0.0);
    EXPECT_LT(invert(c, withPercent(dryClimate(50), 51), kDirectBisection).A, 0.0);
}

TEST(FadeForPercent, FullRunCountsBracketExpansionsAndSteps) {
    // The first bracket [-5, 5] dB holds p: 2 + N + 1 evaluations with
    // N = 1000. Each expansion doubles the step: N = 1000 * 2^k.
    TEvaluated e;
    evaluate(e, temperateClimate(99.9), hillyProfile(101, 30, 100, 50), 18);
    const TP2001Context& c = e.work.context();
    struct TCase {
        double A;    // a fade depth whose exceedance is taken as p
        int expansions;
    };
    // The bracket's upper end moves from 5 to 25, 65 and 145 dB. So 2 dB needs no expansion, 20 dB
    // one, 50 dB two and 100 dB three.
    for (const TCase tc : {TCase{2, 0}, TCase{20, 1}, TCase{50, 2}, TCase{100, 3}}) {
        TP2001Context probe = c;
        // Taking p from a known depth means the search has to return that depth.
        const double p = fadeExceedance(probe, tc.A);
        const TInversion full = invert(c, withPercent(temperateClimate(99.9), p), kDirectAllSteps);
        // For 100 dB this is 2 + 3 + 8000 + 1 = 8006 evaluations; for 2 dB it is 1003.
        EXPECT_EQ(full.evaluations, 2 + tc.expansions + 1000 * (1 << tc.expansions) + 1) << tc.A;
        EXPECT_NEAR(full.A, tc.A, 1e-9) << tc.A;
    }
}

TEST(FadeForPercent, WithoutABracketReturnsTheEndNearestToP) {
    // After ten expansions the bracket spans -20465 .. 20465 dB.
    TEvaluated e;
    evaluate(e, temperateClimate(99.9), hillyProfile(101, 10, 100, 50), 8);
    const TP2001Context& c = e.work.context();
    // No depth reaches 100.5 %, so the answer is the low end, where the exceedance is greatest; -1
    // % leads to the high end. The limit is 5 + 20 + 40 + ... + 10240 = 20465.
    EXPECT_EQ(invert(c, withPercent(temperateClimate(99.9), 100.5), kDirectBisection).A, -20465.0);
    EXPECT_EQ(invert(c, withPercent(temperateClimate(99.9), -1), kDirectBisection).A, 20465.0);
}

TEST(FadeForPercent, EarlyStopGivesTheBitsOfTheFullRun) {
    struct TCase {
        std::string name;
        TClimateData climate;
        TProfile profile;
        double f;
        const char* pol;
    };
    // The climates take an availability and p is its complement: dryClimate(40) asks for a p of
    // about 60, an enhancement. The case named 50.5 % is named after p and passes 49.5.
    const std::vector<TCase> cases = {
        {"clear air, 99.9 %", dryClimate(99.9), hillyProfile(101, 10, 100, 60), 8, "H"},
        {"clear air, 99.999 %", dryClimate(99.999), hillyProfile(501, 50, 100, 60), 8, "H"},
        {"clear air, 50 %", dryClimate(50), hillyProfile(101, 10, 100, 60), 8, "H"},
        {"clear air, 40 %", dryClimate(40), flatProfile(101, 10, 0, sea), 2, "V"},
        {"clear air, 30 km over sea, 99.99 %", dryClimate(99.99), flatProfile(301, 30, 0, sea), 6, "V"},
        {"rain, 99 %", temperateClimate(99), hillyProfile(201, 20, 100, 60), 18, "H"},
        {"rain, 99.99 %", temperateClimate(99.99), hillyProfile(201, 20, 100, 60), 23, "V"},
        {"rain, 99.999 %", temperateClimate(99.999), hillyProfile(401, 40, 100, 60), 38, "H"},
        {"rain, 50 GHz, 99.999 %", temperateClimate(99.999), hillyProfile(1001, 100, 300, 200), 50, "V"},
        {"rain, 0.03 GHz, 99.999 %", temperateClimate(99.999), hillyProfile(1001, 100, 300, 200), 0.03, "V"},
        {"rain, 50.5 %", temperateClimate(49.5), ridgeProfile(101, 10, 0, 200), 11, "H"},
        {"rain, trans-horizon, 99.9 %", temperateClimate(99.9), ridgeProfile(301, 30, 0, 600), 6, "H"},
    };
    for (const TCase& tc : cases) {
        TEvaluated e;
        evaluate(e, tc.climate, tc.profile, tc.f, tc.pol);
        const TP2001Context& c = e.work.context();
        const TInversion early = invert(c, tc.climate, kDirectBisection);
        const TInversion full = invert(c, tc.climate, kDirectAllSteps);
        // Comparing bits also tells 0.0 from -0.0, which a plain comparison treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(early.A), std::bit_cast<std::uint64_t>(full.A)) << tc.name;
        // The model's own result uses the factored form, so it may differ from the direct form in
        // the last digits.
        EXPECT_NEAR(early.A, e.result.fadeDb, 1e-9) << tc.name;
        // The search must leave the same state behind, not just return the same depth.
        EXPECT_EQ(early.context.Qtot, full.context.Qtot) << tc.name;
        EXPECT_EQ(early.context.Q0ca, full.context.Q0ca) << tc.name;
        EXPECT_LT(early.evaluations, full.evaluations) << tc.name;
    }
}

TEST(FadeForPercent, EarlyStopNeedsTenTimesFewerEvaluations) {
    TEvaluated e;
    evaluate(e, temperateClimate(99.99), hillyProfile(101, 10, 100, 60), 18);
    const TP2001Context& c = e.work.context();
    const TInversion early = invert(c, temperateClimate(99.99), kDirectBisection);
    const TInversion full = invert(c, temperateClimate(99.99), kDirectAllSteps);
    // Without an expansion the full run takes 1003 evaluations, so the early stop may then use at
    // most 100.
    EXPECT_LE(10 * early.evaluations, full.evaluations);
}

namespace {

// The name appears only in failure messages.
struct TPathCase {
    const char* name;
    TProfile profile;
};

// Both tables below use these paths. They range from 1 to 100 km and take in land, sea and a
// blocked horizon.
std::vector<TPathCase> inversionPaths() {
    return {
        {"1 km flat land", flatProfile(11, 1, 100, land)},
        {"10 km hills", hillyProfile(101, 10, 100, 60)},
        {"30 km over sea", flatProfile(301, 30, 0, sea)},
        {"30 km trans-horizon ridge", ridgeProfile(301, 30, 0, 600)},
        {"100 km hills", hillyProfile(1001, 100, 300, 200)},
    };
}

}  // namespace

// The factored exceedance and the bracketed replay against the plain
// bisection of the direct form, over paths, frequencies, climates, time
// percentages and polarisations: the replay gives the bisection's bits, and
// the factored form moves the fade depth by far less than 1e-9 dB.
TEST(FadeForPercent, ReplayGivesTheBisectionsBitsAndFactoringKeepsTheDepth) {
    // The table has 5 x 8 x 7 x 2 = 560 model runs, each followed by three searches. The
    // availabilities start just above 50 %, where the depth is near 0 dB.
    const double availabilities[] = {50.5, 60, 90, 99, 99.9, 99.99, 99.999};
    const double frequencies[] = {0.03, 0.4, 2, 6, 13, 23, 38, 50};
    for (const TPathCase& path : inversionPaths())
        for (double f : frequencies)
            for (double availability : availabilities)
                for (bool rain : {false, true}) {
                    const TClimateData climate = rain ? temperateClimate(availability) : dryClimate(availability);
                    // Both polarisations occur without doubling the table: up to 6 GHz "H", from
                    // 13 GHz "V".
                    const char* pol = f < 10 ? "H" : "V";
                    TEvaluated e;
                    evaluate(e, climate, path.profile, f, pol);
                    const TP2001Context& c = e.work.context();
                    const std::string what = std::string(path.name) + ", " + std::to_string(f) + " GHz, " +
                                             std::to_string(availability) + (rain ? " %, rain" : " %, dry");
                    // An empty method selects the defaults, the factored form with the bracketed
                    // replay. The last check of the loop shows that the model itself uses them.
                    const TInversion replay = invert(c, climate, {});
                    // This differs from the replay only in the search, so equal bits are required.
                    // The direct search after it differs only in the formula, so there a tolerance
                    // applies.
                    const TInversion bisection =
                        invert(c, climate, {TExceedanceForm::factored, TFadeSearch::bisectionWhenStable});
                    const TInversion direct = invert(c, climate, kDirectBisection);
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(replay.A), std::bit_cast<std::uint64_t>(bisection.A))
                        << what;
                    EXPECT_NEAR(bisection.A, direct.A, 1e-9) << what;
                    EXPECT_EQ(replay.A, e.result.fadeDb) << what;
                }
}

TEST(FadeExceedance, FactoredFormAgreesWithTheDirectForm) {
    for (const TClimateData& climate : {dryClimate(99.9), temperateClimate(99.9)})
        for (double f : {0.4, 6.0, 38.0}) {
            TEvaluated e;
            evaluate(e, climate, hillyProfile(301, 30, 200, 80), f);
            // Each form works on its own context, so neither can read values the other has
            // written.
            TP2001Context direct = e.work.context();
            TP2001Context factoredContext = e.work.context();
            TFadeExceedance factored(factoredContext);
            // This step passes from -0.04 to 0.33 dB, so both signs are covered without landing on
            // 0.
            for (double A = -40; A <= 200; A += 0.37) {
                const double Q = fadeExceedance(direct, A);
                // The tolerance is relative for large Q. Below 0.1 % the fixed 1e-13 is the larger
                // part, which keeps the check meaningful in deep fades where Q nears zero.
                EXPECT_NEAR(factored(A), Q, 1e-12 * Q + 1e-13) << f << " GHz, A = " << A;
            }
        }
}

// Both searches that start where an earlier one ended: carried from path to
// path through the table (as a zone's cells are), and from starts that are far
// off, on the answer itself, or with a slope of the wrong sign, zero or none.
// The replay gives the bisection's bits, the settled secant its depth within
// 1e-10 dB (the search stops at 1e-11 dB).
TEST(FadeForPercent, SearchesFromAnyStartGiveTheBisectionsDepth) {
    // Each start holds a depth in dB, a slope and a flag that is false when there is no start to
    // use. The exceedance never rises with depth, so slopes of 0.3 and 0 are misleading, while
    // -1e-300 and -1e300 are extreme in size.
    const TFadeStart fixedStarts[] = {{0, -0.5, true},    {-30, -0.2, true}, {300, -1, true},
                                      {10, 0.3, true},    {10, 0, true},     {10, -1e-300, true},
                                      {10, -1e300, true}, {5, -0.5, false}};
    const double availabilities[] = {50.5, 90, 99.9, 99.999};
    const double frequencies[] = {0.03, 2, 13, 38, 50};
    const TFadeMethod settled{TExceedanceForm::factored, TFadeSearch::settledSecant};
    // Each search has its own carried start, since it overwrites the start with where it ended.
    // Sharing one would let the secant's result influence the replay.
    TFadeStart carried, carriedSettled;
    // The counts are summed over the 200 model runs and compared only at the end, because a single
    // case may gain nothing from its start.
    int carriedEvaluations = 0, bracketEvaluations = 0, settledEvaluations = 0;
    for (const TPathCase& path : inversionPaths())
        for (double f : frequencies)
            for (double availability : availabilities)
                for (bool rain : {false, true}) {
                    const TClimateData climate = rain ? temperateClimate(availability) : dryClimate(availability);
                    TEvaluated e;
                    evaluate(e, climate, path.profile, f, "V");
                    const TP2001Context& c = e.work.context();
                    const std::string what = std::string(path.name) + ", " + std::to_string(f) + " GHz, " +
                                             std::to_string(availability) + (rain ? " %, rain" : " %, dry");
                    const TInversion bisection =
                        invert(c, climate, {TExceedanceForm::factored, TFadeSearch::bisectionWhenStable});
                    const auto bits = [](double A) { return std::bit_cast<std::uint64_t>(A); };
                    const TInversion fromCarried = invert(c, climate, {}, &carried);
                    EXPECT_EQ(bits(fromCarried.A), bits(bisection.A)) << what << ", carried start";
                    carriedEvaluations += fromCarried.evaluations;
                    // The same search without a start gives the baseline count for the comparison
                    // after the loops.
                    bracketEvaluations += invert(c, climate, {}).evaluations;
                    const TInversion settledFromCarried = invert(c, climate, settled, &carriedSettled);
                    EXPECT_NEAR(settledFromCarried.A, bisection.A, 1e-10) << what << ", carried start, settled";
                    settledEvaluations += settledFromCarried.evaluations;
                    // The slope was just refreshed by the carried search on this same path, so
                    // this start is as good as one can be.
                    TFadeStart onTheAnswer{bisection.A, carried.slope, true};
                    EXPECT_EQ(bits(invert(c, climate, {}, &onTheAnswer).A), bits(bisection.A)) << what;
                    // The search before has overwritten the start, so it is set again for the
                    // settled secant.
                    onTheAnswer = {bisection.A, carried.slope, true};
                    EXPECT_NEAR(invert(c, climate, settled, &onTheAnswer).A, bisection.A, 1e-10) << what;
                    for (const TFadeStart fixed : fixedStarts) {
                        // The table entry is const and the search writes to its start, so each
                        // search is given a fresh copy.
                        TFadeStart start = fixed;
                        EXPECT_EQ(bits(invert(c, climate, {}, &start).A), bits(bisection.A))
                            << what << ", start " << fixed.depthDb << " dB, slope " << fixed.slope;
                        start = fixed;
                        EXPECT_NEAR(invert(c, climate, settled, &start).A, bisection.A, 1e-10)
                            << what << ", settled from " << fixed.depthDb << " dB, slope " << fixed.slope;
                    }
                }
    // The table jumps between unlike paths, yet a carried start still saves
    // work, and the settled secant saves more.
    EXPECT_LT(carriedEvaluations, bracketEvaluations);
    // The secant needs only to come within its tolerance, while the replay must also reproduce the
    // bisection's bits, which costs further evaluations.
    EXPECT_LT(settledEvaluations, carriedEvaluations);
    // The totals are printed so that a change in cost shows even while both comparisons still
    // hold.
    std::printf("evaluations over the table: bracket and replay %d, carried start %d, settled secant %d\n",
                bracketEvaluations, carriedEvaluations, settledEvaluations);
}

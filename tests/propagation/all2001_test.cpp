// The whole model: free space, polarisation strings, the order of the loss
// terms, monotonic behaviour in p, reuse of the workspace, input errors.

#include "propagation/all2001.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "base/tav_error.h"
#include "p2001_fixture.h"

using namespace p2001test;

namespace {

// Counts the allocations of the whole test program, to show that a reused
// workspace allocates nothing.
std::size_t allocationCount = 0;

// The caller keeps the workspace, so it can be reused for another path or inspected after the run.
TP2001Result run(const TClimateData& climate, const TProfile& p, double f, double hg1, double hg2,
                 std::string_view pol, TP2001Workspace& work) {
    return all2001(climate, p.dist, p.hgt, p.zone, f, hg1, hg2, pol, work);
}

// Uses a new workspace for each call, so nothing carries over from an earlier path.
TP2001Result run(const TClimateData& climate, const TProfile& p, double f, double hg1, double hg2,
                 std::string_view pol = "H") {
    TP2001Workspace work;
    return run(climate, p, f, hg1, hg2, pol, work);
}

}  // namespace

// Replaces the global operator, so it has to stand outside the unnamed namespace. The library's
// array form calls this one by default, and so its allocations are counted too. malloc may return
// null for zero bytes, which would look like a failure, hence the request for at least one.
void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* ptr = std::malloc(size == 0 ? 1 : size)) return ptr;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete must give it back with
// free.
void operator delete(void* ptr) noexcept { std::free(ptr); }
void operator delete(void* ptr, std::size_t) noexcept { std::free(ptr); }

// The expected value is 92.44 + 20 log10(1 GHz) + 20 log10(10 km) = 92.44 + 0 + 20. Equal ground
// and antenna heights keep the slant distance at 10 km.
TEST(All2001, FreeSpaceAt1GHzOver10KmIs112_44dB) {
    const TP2001Result r = run(temperateClimate(99.9), flatProfile(101, 10.0, 100.0), 1.0, 20, 20);
    EXPECT_NEAR(r.freeSpaceDb, 112.44, 1e-12);
    EXPECT_EQ(r.pathKm, 10.0);
}

TEST(All2001, FreeSpaceUsesTheSlantDistance) {
    // 3 km of height difference over 4 km: slant distance 5 km.
    TProfile p = flatProfile(41, 4.0, 0.0);
    // With the 10 m antennas added, the ends stand at 0 m and 3000 m. The expected loss is then
    // about 106.42 dB, against 104.48 dB for the 4 km along the ground.
    p.hgt.front() = -10;
    p.hgt.back() = 2990;
    const TP2001Result r = run(temperateClimate(99.9), p, 1.0, 10, 10);
    EXPECT_NEAR(r.freeSpaceDb, 92.44 + 20 * std::log10(5.0), 1e-12);
}

TEST(All2001, BasicLossIsTheSumOfItsTerms) {
    const TP2001Result r = run(temperateClimate(99.99), ridgeProfile(301, 30, 100, 250), 15, 20, 30, "V");
    // The terms must be present for the sum below to prove anything; a term of zero could be left
    // out unnoticed.
    EXPECT_GT(r.diffractionDb, 0.0);
    EXPECT_GT(r.fadeDb, 0.0);
    EXPECT_GT(r.rainVapourWeight, 0.0);
    // The gas loss already holds the water vapour loss without rain, so rain adds only the
    // weighted difference between the two vapour losses.
    EXPECT_NEAR(r.basicLossDb,
                r.freeSpaceDb + r.diffractionDb + r.fadeDb + r.gasDb +
                    r.rainVapourWeight * (r.vapourRainDb - r.vapourDb),
                1e-12);
    EXPECT_GT(r.gasDb, r.vapourDb);
}

// The polarisation is compared as a whole string and case matters. Other text is not refused but
// counts as horizontal. The last check shows that polarisation matters on this path, without which
// the equalities would prove nothing.
TEST(All2001, OnlyExactlyCapitalVIsVertical) {
    const TClimateData climate = temperateClimate(99.99);
    const TProfile p = hillyProfile(201, 20, 100, 80);
    const TP2001Result horizontal = run(climate, p, 18, 20, 20, "H");
    for (const char* pol : {"h", "v", "", "VV", " V"})
        EXPECT_EQ(run(climate, p, 18, 20, 20, pol).basicLossDb, horizontal.basicLossDb) << '"' << pol << '"';
    EXPECT_NE(run(climate, p, 18, 20, 20, "V").basicLossDb, horizontal.basicLossDb);
}

TEST(All2001, LossGrowsAsTheTimePercentageFalls) {
    struct TCase {
        std::string name;
        TProfile profile;
        double f;
    };
    // The frequencies 0.03 and 50 GHz are the ends of the accepted range; 0.029 and 50.5 are
    // refused in a later test.
    const std::vector<TCase> cases = {
        {"10 km hills, 8 GHz", hillyProfile(101, 10, 100, 50), 8},
        {"40 km over sea, 23 GHz", flatProfile(401, 40, 0, sea), 23},
        {"60 km past a ridge, 2 GHz", ridgeProfile(601, 60, 100, 500), 2},
        {"3 km, 50 GHz", hillyProfile(31, 3, 100, 10), 50},
        {"100 km, 0.03 GHz", hillyProfile(1001, 100, 100, 300), 0.03},
    };
    for (const TCase& tc : cases) {
        // Lies below any real loss, so the first availability passes the comparison.
        double previous = -1e300;
        // The time percentage falls as availability rises, so the loss must grow strictly at each
        // step, including the one across 50 %.
        for (double availability : {40.0, 50.0, 80.0, 99.0, 99.9, 99.99, 99.999}) {
            const TP2001Result r = run(temperateClimate(availability), tc.profile, tc.f, 30, 30);
            ASSERT_TRUE(std::isfinite(r.basicLossDb)) << tc.name;
            EXPECT_GT(r.basicLossDb, previous) << tc.name << ", " << availability << " %";
            previous = r.basicLossDb;
        }
    }
}

TEST(All2001, MixedPathLiesBetweenLandAndSea) {
    const TClimateData climate = temperateClimate(99.9);
    TProfile landPath = flatProfile(801, 80, 0, land);
    TProfile seaPath = flatProfile(801, 80, 0, sea);
    TProfile mixed = landPath;
    // Turns the points from the middle one to the receiver into sea and leaves the first 400 on
    // land.
    for (std::size_t i = 400; i < mixed.zone.size(); ++i) mixed.zone[i] = sea;
    // A low frequency with vertical polarisation is where the electrical properties of the ground
    // affect diffraction most, so land and sea differ clearly.
    const double Lland = run(climate, landPath, 0.2, 10, 10, "V").diffractionDb;
    const double Lsea = run(climate, seaPath, 0.2, 10, 10, "V").diffractionDb;
    const double Lmixed = run(climate, mixed, 0.2, 10, 10, "V").diffractionDb;
    EXPECT_GT(Lland, Lsea);
    EXPECT_GT(Lmixed, Lsea);
    EXPECT_LT(Lmixed, Lland);
}

TEST(All2001, ReusedWorkspaceGivesTheSameResultAndAllocatesNothing) {
    const TClimateData climate = temperateClimate(99.99);
    const TProfile longPath = hillyProfile(1001, 100, 200, 300);
    const TProfile shortPath = hillyProfile(101, 10, 100, 50);
    TP2001Workspace work;
    const TP2001Result first = run(climate, shortPath, 11, 20, 20, "V", work);
    // The long path makes the workspace grow to its largest size here. The allocation count may be
    // read only after this run, or the growth would be counted as a failure of reuse.
    run(climate, longPath, 11, 20, 20, "V", work);
    const std::size_t before = allocationCount;
    const TP2001Result again = run(climate, shortPath, 11, 20, 20, "V", work);
    run(climate, longPath, 11, 20, 20, "V", work);
    EXPECT_EQ(allocationCount, before);
    // Exact equality shows that nothing left over from the 1001-point path leaks into the
    // 101-point one.
    EXPECT_EQ(again.basicLossDb, first.basicLossDb);
    // The context describes the latest run, which was the 100 km path.
    EXPECT_EQ(work.context().d, 100.0);
}

TEST(All2001, DoesNotChangeTheCallersArrays) {
    const TProfile original = hillyProfile(101, 10, 100, 50);
    TProfile p = original;
    run(temperateClimate(99.9), p, 8, 20, 20);
    EXPECT_EQ(p.dist, original.dist);
    EXPECT_EQ(p.hgt, original.hgt);
    EXPECT_EQ(p.zone, original.zone);
}

// Most cases spoil one property of a flat 1 km profile of 11 points, so the error can be traced to
// that property.
TEST(All2001, RejectsProfilesItCannotEvaluate) {
    struct TCase {
        std::string name;
        TProfile profile;
        double f, hg1, hg2;
    };
    TProfile shortLengths = flatProfile(11, 1, 0);
    shortLengths.hgt.pop_back();
    TProfile shortZones = flatProfile(11, 1, 0);
    shortZones.zone.pop_back();
    TProfile zeroLength = flatProfile(11, 1, 0);
    for (double& x : zeroLength.dist) x = 0;
    TProfile noHeight = flatProfile(11, 1, 0);
    noHeight.hgt[3] = std::nan("");
    TProfile repeated = flatProfile(11, 1, 0);
    repeated.dist[5] = repeated.dist[4];
    TProfile nearlyRepeated = flatProfile(11, 1, 0);
    // The distance is tiny but still above zero, so a check for increasing distances alone would
    // let it through. The slope to a 150 m hill there overflows: 150 / 3e-321 is beyond the
    // largest double.
    nearlyRepeated.dist[1] = 3e-321;
    nearlyRepeated.hgt[1] = 150;
    TProfile tallMiddle = flatProfile(11, 1, 0);
    tallMiddle.hgt[5] = 1e12;
    TProfile deepEnds = flatProfile(11, 1, 0);
    deepEnds.hgt.front() = deepEnds.hgt.back() = -1e8;
    // Some values fail only through their size. At an altitude of -20000 m, adding an antenna
    // height of 1e-300 m changes nothing, so the antenna ends up on the ground. A path of 25000 km
    // is longer than half the Earth's circumference, about 20000 km.
    const std::vector<TCase> cases = {
        {"no points", TProfile{}, 1, 10, 10},
        {"two points", flatProfile(2, 1, 0), 1, 10, 10},
        {"heights shorter than distances", shortLengths, 1, 10, 10},
        {"zones shorter than distances", shortZones, 1, 10, 10},
        {"zero length", zeroLength, 1, 10, 10},
        {"repeated distance", repeated, 1, 10, 10},
        {"height not a number", noHeight, 1, 10, 10},
        {"zero frequency", flatProfile(11, 1, 0), 0, 10, 10},
        {"frequency at the oxygen line", flatProfile(11, 1, 0), 54, 10, 10},
        {"negative antenna height", flatProfile(11, 1, 0), 1, -1, 10},
        {"receiving antenna on the ground", flatProfile(11, 1, 0), 1, 10, 0},
        // Regressions: each of these gave NaN or a meaningless loss.
        {"frequency of 1e-300 GHz", flatProfile(11, 1, 0), 1e-300, 10, 10},
        {"frequency below 30 MHz", flatProfile(11, 1, 0), 0.029, 10, 10},
        {"frequency above 50 GHz", flatProfile(11, 1, 0), 50.5, 10, 10},
        {"mid-path height of 1e12 m", tallMiddle, 1, 10, 10},
        {"hill 3e-321 km from the transmitter", nearlyRepeated, 1, 10, 10},
        {"ground 1e8 m below sea", deepEnds, 1, 10, 10},
        {"antenna 1e12 m high", flatProfile(11, 1, 0), 1, 1e12, 10},
        {"antenna lost in the rounding of its altitude", flatProfile(11, 1, -20000), 1, 1e-300, 10},
        {"path longer than half the Earth", flatProfile(11, 25000, 0), 1, 10, 10},
    };
    for (const TCase& tc : cases) {
        // A new workspace for each case keeps a refused profile from affecting the next one.
        TP2001Workspace work;
        try {
            run(temperateClimate(99.9), tc.profile, tc.f, tc.hg1, tc.hg2, "H", work);
            ADD_FAILURE() << tc.name << ": no error";
        } catch (const TavError& error) {
            const std::string message = error.what();
            // An empty message does not make the next check unsafe, because index 0 of an empty
            // std::string is its terminating zero.
            EXPECT_FALSE(message.empty()) << tc.name;
            // Russian text: the first byte is the lead byte of a Cyrillic letter.
            EXPECT_EQ(static_cast<unsigned char>(message[0]) & 0xE0, 0xC0) << tc.name << ": " << message;
        }
    }
}

// Two points are refused above, so this is the smallest accepted profile. Its middle point is a
// real obstacle: the antennas stand at 110 m and 120 m, the straight line between them passes at
// 115 m, and the ground there is at 120 m.
TEST(All2001, ThreePointProfileIsEnough) {
    const TProfile p{{0, 0.5, 1.0}, {100, 120, 110}, {4, 4, 4}};
    const TP2001Result r = run(temperateClimate(99.9), p, 5, 10, 10);
    EXPECT_TRUE(std::isfinite(r.basicLossDb));
}

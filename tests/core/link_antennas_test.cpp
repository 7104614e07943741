// Antenna patterns in the link budget on the real tile: pointed at each other
// they change nothing, turned away they take their attenuation off both
// directions exactly.

#include <gtest/gtest.h>

#include <cmath>

#include "core/link_antennas.h"
#include "base/tav_error.h"
#include "pattern_file.h"
#include "real_geodata.h"

namespace {

// 20 dB in the plateaus 80..100 and 260..280 degrees of the horizontal cut,
// 5 dB in 8..12 and 7 dB in 348..352 degrees of the vertical one (above
// boresight), 3 dB elsewhere off
// boresight's neighbourhood: a value at a turned angle is exact, whatever
// the rounding of the azimuths.
double plateauHorizontalDb(int deg)
{
    const int off = offBoresightDeg(deg);
    return off <= 2 ? 0 : (off >= 80 && off <= 100 ? 20 : 3);
}

double plateauVerticalDb(int deg)
{
    const int off = offBoresightDeg(deg);
    if (off <= 2)
        return 0;
    if (off >= 8 && off <= 12)
        return deg < 180 ? 5 : 7;
    return 3;
}

TLinkResults linkWith(const TInputData& input)
{
    auto session = loadedSession(input);
    session->calculate({});
    return session->linkResults();
}

bool sameBudget(const TLinkResults& a, const TLinkResults& b)
{
    return a.freeSpaceLossDb == b.freeSpaceLossDb && a.diffractionLossDb == b.diffractionLossDb &&
           a.vegetationLossDb == b.vegetationLossDb && a.fadingDb == b.fadingDb &&
           a.atmosphereLossDb == b.atmosphereLossDb && a.totalLossDb == b.totalLossDb && a.marginDb == b.marginDb &&
           a.rssiDbm == b.rssiDbm && a.potentialDb == b.potentialDb;
}

class LinkAntennas : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_GEODATA();
        writePatternFile("plateau.msi", plateauHorizontalDb, plateauVerticalDb);
    }

    static const TLinkResults& omni()
    {
        static const TLinkResults results = linkWith(seaToCityLink());
        return results;
    }

    static TStationAntenna plateau() { return {TPatternKind::file, "plateau.msi", {}, {}}; }
};

TEST_F(LinkAntennas, PatternsPointedAtEachOtherChangeNothing)
{
    TInputData input = seaToCityLink();
    input.antennas[1] = plateau();
    input.antennas[2] = {TPatternKind::f699, "", {}, {}};
    const TLinkResults r = linkWith(input);
    EXPECT_TRUE(sameBudget(r, omni()));
    EXPECT_EQ(r.antennaLossDb, (TLinkResults::PerDirection{0, 0, 0}));
}

TEST_F(LinkAntennas, PatternTurnedNinetyDegreesTakesItsAttenuationOffBothMargins)
{
    for (double turnDeg : {90.0, -90.0}) {
        SCOPED_TRACE(turnDeg);
        TInputData input = seaToCityLink();
        input.antennas[1] = plateau();
        input.antennas[1].azimuthDeg = omni().azimuthDeg[1] + turnDeg;
        const TLinkResults r = linkWith(input);
        for (int d : {1, 2}) {
            EXPECT_EQ(r.antennaLossDb[d], 20);
            EXPECT_EQ(r.marginDb[d], omni().marginDb[d] - 20);
            EXPECT_EQ(r.rssiDbm[d], omni().rssiDbm[d] - 20);
            EXPECT_EQ(r.totalLossDb[d], omni().totalLossDb[d]);
        }
    }
}

TEST_F(LinkAntennas, TiltTakesTheVerticalCutAndBothEndsAddUp)
{
    TInputData input = seaToCityLink();
    input.antennas[2] = plateau();
    // Station 2 looks 10 degrees further down than towards station 1, which
    // therefore lies 10 degrees above its boresight (vertical angle 350).
    input.antennas[2].downtiltDeg = omni().elevationDeg + 10;
    input.antennas[1] = plateau();
    input.antennas[1].azimuthDeg = omni().azimuthDeg[1] + 90;
    const TLinkResults r = linkWith(input);
    for (int d : {1, 2})
        EXPECT_EQ(r.marginDb[d], omni().marginDb[d] - 27);
}

TEST_F(LinkAntennas, BadPatternFileRefusesTheCalculation)
{
    std::ofstream("broken.msi") << "NAME X\nHORIZONTAL 360\n0 0\n";
    TInputData input = seaToCityLink();
    input.antennas[1] = {TPatternKind::file, "broken.msi", {}, {}};
    auto session = loadedSession(input);
    try {
        session->calculate({});
        ADD_FAILURE() << "calculated";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("«broken.msi», строка 3"), std::string::npos) << e.what();
    }
}

} // namespace

// A sector antenna in the zone of station 1 on the real tile: cells inside the
// beam keep the omnidirectional margin, cells outside lose exactly the
// pattern's attenuation there.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/comm_zones.h"
#include "pattern_file.h"
#include "real_geodata.h"

namespace {

// Multiplying by this turns degrees into radians, dividing turns radians back into degrees.
constexpr double kRad = std::numbers::pi / 180;

// 0 dB within 30 degrees of boresight, 20 dB beyond 31; no vertical loss.
double sectorDb(int deg) { return offBoresightDeg(deg) <= 30 ? 0 : 20; }

// Initial great-circle bearing, degrees, worked out here on its own.
double bearingDeg(double lat1, double lon1, double lat2, double lon2)
{
    // y is the eastward and x the northward part of the direction at the first point, so atan2(y,
    // x) counts clockwise from north. Due east along the equator y > 0 and x = 0, which gives 90.
    // Westward bearings come out negative, down to -180.
    const double y = std::sin((lon2 - lon1) * kRad) * std::cos(lat2 * kRad);
    const double x = std::cos(lat1 * kRad) * std::sin(lat2 * kRad) -
                     std::sin(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon2 - lon1) * kRad);
    return std::atan2(y, x) / kRad;
}

// Folds the difference of two bearings into 0 to 180, so that the jump from 180 to -180 does no
// harm: 170 against -170 differs by 340, which becomes 20.
double offBeamDeg(double bearing, double boresight)
{
    const double d = std::fmod(std::fabs(bearing - boresight), 360.0);
    return d > 180 ? 360 - d : d;
}

// Each call builds a session of its own, so the two antenna set-ups share no state. The climate
// data and the grid have to be in place before zoneMargins reads them. The margins are returned by
// value and outlive the session.
TZoneMargins zone1(const TInputData& input)
{
    auto session = loadedSession(input);
    session->geoClim();
    session->zoneGrid().layGrid(kArea.north, kArea.south, kArea.east, kArea.west);
    const TZoneStation station = TZoneStation::station1;
    return zoneMargins(std::span(&station, 1), session->zoneGrid(), session->heightMap(), session->inputData(),
                       session->climateData(), {})
        .value()
        .front();
}

TEST(ZoneAntennas, SectorBeamTakesItsAttenuationOutsideAndNothingInside)
{
    SKIP_WITHOUT_GEODATA();
    // Written before the sector zone is computed, because the input holds only the file's name.
    writePatternFile("sector.msi", sectorDb, flatDb);
    const TInputData omniInput = seaToCityLink();
    TInputData sectorInput = omniInput;
    sectorInput.antennas[1] = {TPatternKind::file, "sector.msi", {}, {}};
    const TZoneMargins omni = zone1(omniInput);
    const TZoneMargins sector = zone1(sectorInput);

    // Laid with the same edges as in zone1(), so row and column here mean the same node as in both
    // sets of margins.
    TZoneGrid grid;
    grid.layGrid(kArea.north, kArea.south, kArea.east, kArea.west);
    const TInputData& in = omniInput;
    // The beam is expected to point at station 2, since the input gives the sector antenna no
    // other direction.
    const double boresight = bearingDeg(in.latitude[1], in.longitude[1], in.latitude[2], in.longitude[2]);
    int inside = 0, outside = 0;
    for (int row = 0; row < grid.side; ++row)
        for (int column = 0; column < grid.side; ++column) {
            // Cells next to the station hold this fixed margin whatever the antenna, so the
            // difference of 20 dB cannot be asked of them.
            if (omni.at(row, column) == kNearStationMarginDb)
                continue;
            const double off = offBeamDeg(bearingDeg(in.latitude[1], in.longitude[1],
                                                     grid.gridLat[static_cast<std::size_t>(row)],
                                                     grid.gridLon[static_cast<std::size_t>(column)]),
                                          boresight);
            // The pattern steps from 0 to 20 dB between 30 and 31 degrees. Cells from 29.5 to 31.5
            // are left out, half a degree to spare on either side: one at 30.4 counts neither as
            // inside nor as outside.
            if (off < 29.5) {
                ++inside;
                EXPECT_EQ(sector.at(row, column), omni.at(row, column)) << row << ", " << column;
            } else if (off > 31.5) {
                ++outside;
                EXPECT_EQ(sector.at(row, column), omni.at(row, column) - 20) << row << ", " << column;
            }
        }
    // Without these floors the test would also pass if nearly every cell were skipped.
    EXPECT_GT(inside, 200);
    EXPECT_GT(outside, 2000);
}

} // namespace

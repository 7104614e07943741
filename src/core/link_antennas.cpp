/*
 * Turns the link's geometry into one direction per antenna, points a beam at each station and sums
 * the two losses. linkAntennaLossDb drives the other functions and stops before them when neither
 * station has a pattern.
 */
#include "core/link_antennas.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "base/angle_units.h"

double elevationTowardsDeg(double fromM, double toM, double lengthKm)
{
    // The factor 1000 turns kilometres into metres: a rise of 100 m over 10 km gives atan(0.01),
    // about 0.57 degrees. The length must be above 0, since equal heights at zero length give 0/0,
    // a NaN.
    return std::atan((toM - fromM) / (1000 * lengthKm)) * kDegPerRad;
}

TLinkDirections linkDirections(const TPathProfile& profile, const TPathAzimuths& azimuths, const TInputData& input)
{
    const auto n = static_cast<std::size_t>(profile.intervals);
    const double elevationDeg = elevationTowardsDeg(profile.terrain[0] + input.antennaHeightM[1],
                                                    profile.terrain[n] + input.antennaHeightM[2], profile.lengthKm);
    TLinkDirections d;
    d.towardsOther[1] = {azimuths.forwardRad * kDegPerRad, elevationDeg};
    d.towardsOther[2] = {azimuths.backwardRad * kDegPerRad, -elevationDeg};
    return d;
}

std::array<TAntennaBeam, 3> stationBeams(const TInputData& input, const TLinkDirections& directions)
{
    // Element 0 is a placeholder, so that station numbers index the array directly.
    return {TAntennaBeam{},
            TAntennaBeam(input.antennas[1], input.antennaGainDbi[1], directions.towardsOther[1]),
            TAntennaBeam(input.antennas[2], input.antennaGainDbi[2], directions.towardsOther[2])};
}

bool anyPattern(const TInputData& input)
{
    return input.antennas[1].kind != TPatternKind::none || input.antennas[2].kind != TPatternKind::none;
}

TLinkResults::PerDirection linkAntennaLossDb(const TInputData& input, const TPathProfile& profile,
                                             const TPathAzimuths& azimuths)
{
    if (!anyPattern(input))
        return {};
    const TLinkDirections directions = linkDirections(profile, azimuths, input);
    const std::array<TAntennaBeam, 3> beams = stationBeams(input, directions);
    const double loss1 = beams[1].lossTowardsDb(directions.towardsOther[1]);
    const double loss2 = beams[2].lossTowardsDb(directions.towardsOther[2]);
    // Both antennas take part in each direction, so the sums are equal: losses of 1 and 2 dB give
    // 3 dB both ways.
    return {0, loss1 + loss2, loss1 + loss2};
}

#pragma once
// The antennas of both stations on the link: their beams pointed as the user
// states (towards each other by default) and the loss off boresight of each
// direction, transmitting antenna plus receiving antenna. Without patterns
// every loss is exactly 0, so budgets stay what they are without antennas.

#include <array>

#include "antenna/antenna_beam.h"
#include "base/input_data.h"
#include "core/link_results.h"
#include "terrain/path_profile.h"

// Elevation angle, degrees, from an antenna at `fromM` to one at `toM` (heights
// above sea) `lengthKm` away: the angle the path analysis reports.
double elevationTowardsDeg(double fromM, double toM, double lengthKm);

// Each antenna's direction towards the other one (index 1: from antenna 1).
struct TLinkDirections {
    std::array<TBeamDirection, 3> towardsOther{};
};

// From the exact azimuths of the profile's path and its end heights.
TLinkDirections linkDirections(const TPathProfile& profile, const TPathAzimuths& azimuths, const TInputData& input);

// Both stations' beams (index 1 and 2). Reads pattern files; throws TavError
// for a bad file or a gain the F.699 pattern cannot use.
std::array<TAntennaBeam, 3> stationBeams(const TInputData& input, const TLinkDirections& directions);

bool anyPattern(const TInputData& input);

// Loss off boresight of direction 1->2 (index 1) and 2->1 (index 2), dB, on
// the link whose profile (with the azimuths newProfile gave for it) is
// `profile`; all 0 without patterns, and no file is read then.
TLinkResults::PerDirection linkAntennaLossDb(const TInputData& input, const TPathProfile& profile,
                                             const TPathAzimuths& azimuths);

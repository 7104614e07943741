#pragma once
// What the interference calculation keeps of each link of a network: its
// stations as transmitters that can disturb other links' receivers and as
// receivers that other links disturb, with their antennas pointed as in the
// link, and the link budget of both directions (the margin that interference
// eats into and the received level it is compared with).
//
// Kept for every link of the network at once, so a record is small: no
// profile, no table fields. Immutable once made: workers share them.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "antenna/antenna_beam.h"
#include "base/input_data.h"
#include "terrain/path_profile.h"

struct TStationSite {
    int line = 0;     // the link's line in the table
    int station = 0;  // 1 or 2
    std::string name;
    TGeoPoint site;
    double antennaHeightM = 0;
    double gainDbi = 0;
    double txFrequencyGHz = 0;
    double txPowerDbm = 0;
    double noiseFigureDb = 0;
    bool terrainAtSite = false;  // the GeoData folder holds the terrain tile under the site
    TAntennaBeam beam;           // pointed as in the link
};

struct TLinkStations {
    int line = 0;
    std::string error;  // why the link cannot take part (refused row, failed budget); empty when it can
    std::string polarisation;
    std::uint8_t season = 0;
    double widthMHz = 0;
    double signalBase = 0;
    std::array<TStationSite, 3> stations{};  // 1 and 2
    std::array<double, 3> marginDb{};        // direction 1 (station 2 receives), 2
    std::array<double, 3> receivedDbm{};
    std::vector<std::string> warnings;  // about the link's data (data_warnings.h)

    bool usable() const { return error.empty(); }
};

// The receiving station of a direction: direction 1 (1->2) is received by station 2.
inline int receiverOf(int direction) { return 3 - direction; }

// The stations of the link of `input` whose budget gave `marginDb` and
// `receivedDbm`, with its beams pointed along the link's path (azimuths and end
// heights of its profile). Throws TavError for a link without a spectrum width
// (naming the column) and for a bad antenna pattern.
TLinkStations linkStations(int line, const TInputData& input, const TPathProfile& profile,
                           const TPathAzimuths& azimuths, const std::string& geoDataPath);

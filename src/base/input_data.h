#pragma once
// TInputData: everything the user states about one link, and TObstacle, one of
// its ten additional obstacles. Per-station values are indexed 0..2: element 1 is
// station 1, element 2 station 2; element 0 is a spare slot that no calculation
// reads (files carry it through).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/station_antenna.h"

struct TObstacle {
    double startKm = 0;  // start of the stretch, km from station 1
    double heightM = 0;
    double endKm = 0;    // end of the stretch, km from station 1
    double kind = 0;     // 1 vegetation, 2 buildings, 3 relief; a row of zeros is empty
};

enum class TObstacleKind { vegetation = 1, buildings = 2, relief = 3 };

inline constexpr int kObstacleRows = 10;

struct TInputData {
    using PerStation = std::array<double, 3>;

    PerStation latitude{};        // degrees, north positive
    PerStation longitude{};       // degrees, east positive
    PerStation frequencyGHz{};    // the frequency this station transmits on
    PerStation txPowerDbm{};
    PerStation antennaHeightM{};  // above the ground
    PerStation antennaGainDbi{};  // used for transmitting and receiving
    PerStation sensitivityDbm{};  // real receiver sensitivity

    std::uint8_t season = 0;         // 0 summer, anything else winter
    double availabilityPercent = 0;  // required availability, % of time
    std::string polarisation;        // "V" vertical, anything else horizontal
    std::array<std::string, 3> stationName;  // elements 1 and 2
    std::array<TStationAntenna, 3> antennas{};  // elements 1 and 2; kept beside the file, not in its record

    std::string mapProvider;
    std::int32_t mapZoom = 0;
    std::array<TObstacle, kObstacleRows> obstacles{};  // rows 1..10 at 0..9

    double spectrumWidthMHz = 0;  // carried by the files, shown in the report
    double signalBase = 0;        // carried by the files, shown in the report
    double reservedValue = 0;     // carried by the files only
    std::array<std::optional<double>, 3> noiseFigureDb{};  // receivers, dB; from link tables only, not the files

    bool isWinter() const { return season != 0; }
};

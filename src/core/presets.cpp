/*
 * Holds four ready-made links and copies a chosen one into existing input data. The numeric
 * station fields are reached through one array of member pointers, used both to build the table
 * and to apply a preset, so both steps cover the same fields. Station names and link-wide settings
 * stand outside that array and must be kept in step by hand in makePreset and applyPreset.
 */
#include "core/presets.h"

#include <array>

namespace {

using StationArray = TInputData::PerStation TInputData::*;

// The per-station numbers a preset sets, in the order of TPresetStation::values.
constexpr std::array<StationArray, 7> kPresetStationArrays{
    &TInputData::latitude,       &TInputData::longitude,      &TInputData::frequencyGHz,
    &TInputData::txPowerDbm,     &TInputData::antennaHeightM, &TInputData::antennaGainDbi,
    &TInputData::sensitivityDbm,
};

// values[k] goes to the member at kPresetStationArrays[k], so a new or moved entry has to change
// there and in every table row alike. A row with too few numbers still compiles and fills the rest
// with 0.
struct TPresetStation {
    // latitude, longitude, frequencyGHz, txPowerDbm, antennaHeightM, antennaGainDbi,
    // sensitivityDbm
    std::array<double, 7> values;
    const char* name;
};

// Station numbers, which index the per-station arrays directly; the table's rows count from 0,
// hence the i - 1 in makePreset.
constexpr std::array<std::size_t, 2> kStations{1, 2};

TPreset makePreset(std::string_view name, const std::array<TPresetStation, 2>& stations,
                   std::uint8_t season, double availabilityPercent, const char* polarisation,
                   std::int32_t mapZoom)
{
    TPreset preset{name, {}};
    TInputData& d = preset.data;
    for (std::size_t i : kStations) {
        const TPresetStation& station = stations[i - 1];
        // For k = 2 this writes frequencyGHz[i]: in the first preset 0.152 for station 1 and 0.205
        // for station 2.
        for (std::size_t k = 0; k < kPresetStationArrays.size(); ++k)
            (d.*kPresetStationArrays[k])[i] = station.values[k];
        d.stationName[i] = station.name;
    }
    d.season = season;
    d.availabilityPercent = availabilityPercent;
    d.polarisation = polarisation;
    d.mapZoom = mapZoom;
    return preset;
}

const std::array<TPreset, 4>& presetTable()
{
    // Built once, on the first call, and kept until the program ends, so the span handed out by
    // presets() stays valid.
    static const std::array<TPreset, 4> table{
        makePreset("МВ",
                   {{{{54.927142, 36.614685, 0.152, 33, 30, 8, -97}, "МВ1"},
                     {{55.1002, 35.930487, 0.205, 33, 30, 8, -97}, "МВ2"}}},
                   0, 99.5, "V", 9),
        makePreset("ДМВ",
                   {{{{54.8572, 37.03161, 0.35, 40, 12, 7, -95}, "ДМВ1"},
                     {{55.163144, 37.165442, 0.52, 40, 10, 7, -95}, "ДМВ2"}}},
                   0, 99.5, "H", 10),
        makePreset("СМВ",
                   {{{{54.8572, 37.03161, 5.25, 30, 12, 15, -85}, "СМВ1"},
                     {{54.8662, 37.292258, 6.4, 30, 30, 15, -85}, "СМВ2"}}},
                   1, 99.5, "H", 11),
        makePreset("ММВ",
                   {{{{54.8572, 37.03161, 42, 22, 19, 40, -65}, "ММВ1"},
                     {{54.879859, 36.998348, 50, 22, 40, 40, -65}, "ММВ2"}}},
                   0, 99.9, "V", 13),
    };
    return table;
}

} // namespace

std::span<const TPreset> presets()
{
    return presetTable();
}

// Works on its own copy of the caller's data and returns it; whatever is not assigned here carries
// over from `current`.
TInputData applyPreset(const TPreset& preset, TInputData current)
{
    const TInputData& p = preset.data;
    // Obstacles do not carry over: the stations move to other coordinates below, so each entry
    // returns to its default.
    current.obstacles.fill(TObstacle{});
    for (std::size_t i : kStations) {
        for (StationArray values : kPresetStationArrays)
            (current.*values)[i] = (p.*values)[i];
        current.stationName[i] = p.stationName[i];
    }
    current.season = p.season;
    current.availabilityPercent = p.availabilityPercent;
    current.polarisation = p.polarisation;
    current.mapZoom = p.mapZoom;
    return current;
}

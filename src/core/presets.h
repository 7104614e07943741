#pragma once
// The four sets of typical input data of the menu "Типовые ИД", one per band:
// "МВ", "ДМВ", "СМВ", "ММВ". Constant data; thread-safe.

#include "base/input_data.h"

#include <span>
#include <string_view>

struct TPreset {
    std::string_view name;  // the menu caption
    // The preset's values: both stations' latitude, longitude, frequencyGHz,
    // txPowerDbm, antennaHeightM, antennaGainDbi, sensitivityDbm and stationName,
    // season, availabilityPercent, polarisation and mapZoom. Every other field is
    // zero or empty and is not applied.
    TInputData data;
};

// The presets in menu order: "МВ", "ДМВ", "СМВ", "ММВ".
std::span<const TPreset> presets();

// `current` with the preset's values set and the ten obstacle rows zeroed; every
// other field (station 0, map provider, spectrum width, signal base, the reserved
// value) is kept.
TInputData applyPreset(const TPreset& preset, TInputData current);

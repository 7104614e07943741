/*
 * Maps a one-byte land-cover code to the name shown to the user and to the heights and zone a path
 * profile uses. Names come from a fixed table indexed by code, clutter from the switch in
 * clutterOf. seasonClutter runs that switch over the whole byte range once per season, so a later
 * lookup is a plain array index.
 */
#include "terrain/land_cover.h"

#include <array>

namespace {

constexpr std::string_view kWaterName = "Вода";

constexpr std::array<std::string_view, 16> kCoverNames = {
    kWaterName,
    "Вечнозел. хвойный лес",
    "Вечнозел. листв. лес",
    "Сезонный хвойный лес",
    "Сезонный листв. лес",
    "Смешанный лес",
    "Лесопосадки",
    "Лесостепь",
    "Плотн. кустарник",
    "Редкий кустарник",
    "Степь",
    "Пашня",
    "Открытый грунт",
    "Низкие здания",
    "Высокие здания",
    "Нет данных",
};

TClutter vegetation(double heightM) { return {heightM, 0, kInlandZone}; }

}  // namespace

std::string_view coverName(std::uint8_t code) {
    return code < kCoverNames.size() ? kCoverNames[code] : kWaterName;
}

// Heights are in metres and the seasonal ones are scaled here: code 3 gives 15 * 0.8 = 12 m in
// winter and 15 m in summer. Codes without a case, 15 included, take the defaults of TClutter: no
// height, inland zone.
TClutter clutterOf(std::uint8_t code, double seasonFactor) {
    switch (code) {
        case 0: return {0, 0, kSeaZone};
        case 1:
        case 2: return vegetation(15);
        case 3: return vegetation(15 * seasonFactor);
        case 4: return vegetation(9 * seasonFactor);
        case 5: return vegetation(10.5 * seasonFactor);
        case 6: return vegetation(7 * seasonFactor);
        case 7: return vegetation(0.5 * seasonFactor);
        case 8:
        case 9: return vegetation(0.1 * seasonFactor);
        case 10:
        case 11: return vegetation(0.05);
        case 12: return vegetation(0.01);
        case 13: return {0, 10, kInlandZone};
        case 14: return {0, 30, kInlandZone};
        default: return {};
    }
}

const TClutterTable& seasonClutter(bool winter) {
    const auto tableOf = [](double seasonFactor) {
        TClutterTable table;
        // The counter is wider than the code: a std::uint8_t would wrap from 255 to 0 and the loop
        // would not end.
        for (std::size_t code = 0; code < table.size(); ++code)
            table[code] = clutterOf(static_cast<std::uint8_t>(code), seasonFactor);
        return table;
    };
    // Both tables are built on the first call, whichever season it asks for. Initialization of
    // local statics is thread-safe, and the returned reference stays valid between calls.
    static const TClutterTable winterTable = tableOf(kWinterSeasonFactor);
    static const TClutterTable summerTable = tableOf(kSummerSeasonFactor);
    return winter ? winterTable : summerTable;
}

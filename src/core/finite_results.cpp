/*
 * Checks computed results for NaN and infinity, either throwing an error that names the value or,
 * for zones, also answering with a bool. Link results are walked through visitLinkResults, so each
 * value arrives with the name used in the message.
 */
#include "core/finite_results.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/link_result_fields.h"
#include "base/tav_error.h"

namespace {

// Always throws, and [[noreturn]] tells the compiler so; `direction` brings its own leading blank
// or is empty.
[[noreturn]] void refuse(std::string_view what, std::string_view direction) {
    throw TavError("Расчёт дал не число в «" + std::string(what) + "»" + std::string(direction) +
                   ": входные данные или карты МСЭ-R вне того, что модель может рассчитать; результат не записан.");
}

}  // namespace

void requireFiniteResults(const TLinkResults& results, const std::vector<TChartSeries>& marginSeries) {
    visitLinkResults(results, [](std::string_view name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            if (!std::isfinite(value)) refuse(name, "");
        } else {
            // Element 0 belongs to no direction but is written with the array.
            constexpr const char* kDirections[] = {"", " (1->2)", " (2->1)"};
            // `k` also indexes kDirections, so an array may have at most three elements. The cast
            // lets elements of other arithmetic types go through the same test.
            for (std::size_t k = 0; k < value.size(); ++k)
                if (!std::isfinite(static_cast<double>(value[k]))) refuse(name, kDirections[k]);
        }
    });
    for (const TChartSeries& series : marginSeries)
        for (const TChartPoint& point : series.points)
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) refuse(series.name, "");
}

namespace {

bool allFinite(const TZoneMargins& margins) {
    return std::all_of(margins.values().begin(), margins.values().end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// A zone that was not requested passes without its margins being looked at.
bool finiteZoneMargins(const TZoneGrid& grid, bool zone1, bool zone2) {
    return (!zone1 || allFinite(grid.margin1)) && (!zone2 || allFinite(grid.margin2));
}

// Zone 1 is tested first, so it is the one named when both fail.
void requireFiniteZones(const TZoneGrid& grid, bool zone1, bool zone2) {
    if (zone1 && !allFinite(grid.margin1)) refuse("зона связи станции 1", "");
    if (zone2 && !allFinite(grid.margin2)) refuse("зона связи станции 2", "");
}

#pragma once
// TJsonObject: a JSON object built member by member, for reports with nested
// objects and arrays. Reals are written with 17 significant digits (null when
// not finite), one member per line, arrays on one line.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/chart_series.h"

class TJsonObject {
public:
    TJsonObject& add(std::string_view name, double value);
    TJsonObject& add(std::string_view name, std::int64_t value);
    TJsonObject& add(std::string_view name, const std::string& value);
    TJsonObject& add(std::string_view name, std::span<const double> values);
    TJsonObject& add(std::string_view name, std::span<const std::int32_t> values);
    TJsonObject& add(std::string_view name, std::span<const std::uint8_t> values);
    TJsonObject& add(std::string_view name, std::span<const std::string> values);
    TJsonObject& add(std::string_view name, const TJsonObject& object);
    // An array of [x, y] pairs.
    TJsonObject& add(std::string_view name, std::span<const TChartPoint> points);

    // The object, ending with a line feed.
    std::string text() const;
    // The object on one line without a line feed, for files of one object per line.
    std::string line() const;

private:
    TJsonObject& addRaw(std::string_view name, std::string json);
    std::vector<std::pair<std::string, std::string>> members_;  // name, JSON text of the value
};

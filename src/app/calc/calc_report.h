#pragma once
// The output of a tav-calc command: named values in a fixed order, written as
// "name: value" lines or as one JSON object with the same names. Reals are
// written with 17 significant digits, so that reading them back gives the same
// double; the point is the decimal separator whatever the locale.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class TCalcReport {
public:
    using TValue = std::variant<double, std::int64_t, bool, std::string>;

    void add(std::string name, TValue value) { entries_.emplace_back(std::move(name), std::move(value)); }

    // One "name: value" line per entry. A real that is not finite reads "nan",
    // "inf" or "-inf".
    std::string text() const;
    // {"name": value, ...} on one line per entry; a real that is not finite is null.
    std::string json() const;

private:
    std::vector<std::pair<std::string, TValue>> entries_;
};

// A real with 17 significant digits in the shortest general notation.
std::string formatRoundTrip(double value);

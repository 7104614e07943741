#pragma once
// The output of a tav-calc command: named values in a fixed order, written as
// "name: value" lines or as one JSON object with the same names. Reals are
// written with 17 significant digits, so that reading them back gives the same
// double; the point is the decimal separator whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class TCalcReport {
public:
    using TValue = std::variant<double, std::int64_t, bool, std::string>;

    void add(std::string name, TValue value) { entries_.emplace_back(std::move(name), std::move(value)); }
    // A named group of values after the entries: "name.entry: value" lines in
    // the text form, a nested object in JSON.
    void addObject(std::string name, TCalcReport object) { objects_.emplace_back(std::move(name), std::move(object)); }

    // A report whose two forms the command composes itself (a table as text,
    // nested objects and arrays as JSON); text() and json() return them as given.
    static TCalcReport composed(std::string text, std::string json);

    // One "name: value" line per entry. A real that is not finite reads "nan",
    // "inf" or "-inf".
    std::string text() const;
    // {"name": value, ...} on one line per entry; a real that is not finite is null.
    std::string json() const;

    // The program's exit status: 0, or 1 for a run that finished with failed
    // parts (a table with rows in error), said on standard error.
    void setExitStatus(int status) { exitStatus_ = status; }
    int exitStatus() const { return exitStatus_; }

private:
    std::string textLines(const std::string& prefix) const;
    std::string jsonObject(const std::string& indent) const;

    std::vector<std::pair<std::string, TValue>> entries_;
    std::vector<std::pair<std::string, TCalcReport>> objects_;
    std::optional<std::pair<std::string, std::string>> composed_;  // text, JSON
    int exitStatus_ = 0;
};

/*
 * Loads pairs of CSV files into TPath objects and compares computed quantities with reference
 * values. readPath fills one path in two passes: readProfile takes the terminals and terrain
 * points, then readResults takes the header and turns each further non-empty line into a TCase
 * that shares the path's column table. Both passes split lines with splitFields and convert text
 * with fieldValue, and they throw on malformed input. paths() keeps the loaded result for the rest
 * of the program and throws if a file cannot be opened, so present() is asked first. TDifferences
 * works apart from the loading and gathers statistics per quantity over successive check calls.
 */
#include "propagation/itu_validation_fixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace ituvalidation {
namespace {

// The folder is joined without a separator, so it must end in a slash.
std::string fileName(const std::string& folder, const std::string& name, const char* kind) {
    return folder + "Validation_examples_ITU-R_P_2001_" + name + "_" + kind + ".csv";
}

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    // getline yields no field after a final comma, so the empty one is added here: "Points,5,"
    // gives three fields, the last empty. Without it, rows ending in an empty column would fail
    // the width check.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    // A carriage return left by CRLF line ends would make the last number of a line read as NaN.
    for (auto& f : fields)
        if (!f.empty() && f.back() == '\r') f.pop_back();
    return fields;
}

// NaN for a field that is not a number as a whole.
double fieldValue(const std::string& field) {
    double value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // from_chars accepts a numeric prefix, so the stop position must be checked too: "12abc"
    // parses as 12 but stops before the end and gives NaN.
    if (field.empty() || error != std::errc() || stop != end) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

[[noreturn]] void damaged(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ", line " + std::to_string(line) + ": " + what);
}

std::ifstream openFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file);
    return in;
}

void readProfile(const std::string& file, TPath& path) {
    std::ifstream in = openFile(file);
    std::string line;
    int lineNo = 0;
    // Stays -1 if no "Points" line appears, which no profile size can equal, so the final check
    // rejects such a file.
    int points = -1;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto fields = splitFields(line);
        // Guards the access to fields[1] below. A blank line splits into no fields and is rejected
        // here as well.
        if (fields.size() < 2) damaged(file, lineNo, "fewer than two fields");
        const double first = fieldValue(fields[0]);
        // A first field that is not a number marks a named header line; names not listed here are
        // passed over.
        if (std::isnan(first)) {
            const double value = fieldValue(fields[1]);
            if (fields[0] == "TxCoordE") path.txLon = value;
            else if (fields[0] == "TxCoordN") path.txLat = value;
            else if (fields[0] == "RxCoordE") path.rxLon = value;
            else if (fields[0] == "RxCoordN") path.rxLat = value;
            else if (fields[0] == "Points") points = static_cast<int>(value);
            continue;
        }
        if (fields.size() < 3) damaged(file, lineNo, "a profile point needs distance, height and zone");
        const double hgt = fieldValue(fields[1]), zone = fieldValue(fields[2]);
        if (std::isnan(hgt) || std::isnan(zone)) damaged(file, lineNo, "a profile field is not a number");
        path.dist.push_back(first);
        path.hgt.push_back(hgt);
        path.zone.push_back(static_cast<std::uint8_t>(zone));
    }
    if (points != static_cast<int>(path.dist.size()))
        damaged(file, lineNo, "the file announces " + std::to_string(points) + " points and holds " +
                                  std::to_string(path.dist.size()));
}

void readResults(const std::string& file, TPath& path) {
    std::ifstream in = openFile(file);
    std::string line;
    if (!std::getline(in, line)) damaged(file, 1, "no header line");
    // Held by shared pointer because each case looks up its columns through the same table and may
    // outlive this path.
    path.columns = std::make_shared<const TColumns>(splitFields(line));
    const std::size_t width = path.columns->names().size();
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        // Blank lines are skipped but still counted, so the stored line numbers match the file.
        if (line.empty()) continue;
        const auto fields = splitFields(line);
        // TCase indexes its values by header position without a bounds check, so every row must be
        // as wide as the header.
        if (fields.size() != width)
            damaged(file, lineNo, std::to_string(fields.size()) + " fields, the header has " + std::to_string(width));
        std::vector<double> values;
        values.reserve(width);
        for (const auto& f : fields) values.push_back(fieldValue(f));
        path.cases.emplace_back(path.columns, std::move(values), lineNo);
    }
}

}  // namespace

TColumns::TColumns(std::vector<std::string> names) : names_(std::move(names)) {
    // Reads names_ because the parameter has been moved from. For a repeated column name emplace
    // keeps the first position.
    for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
}

std::size_t TColumns::at(std::string_view name) const {
    const auto it = index_.find(std::string(name));
    if (it == index_.end()) throw std::out_of_range("the validation results have no column " + std::string(name));
    return it->second;
}

bool TColumns::contains(std::string_view name) const { return index_.count(std::string(name)) > 0; }

bool present() {
    for (const auto& name : kPathNames)
        if (!std::filesystem::exists(fileName(kFolder, name, "profile")) ||
            !std::filesystem::exists(fileName(kFolder, name, "results")))
            return false;
    return true;
}

TPath readPath(const std::string& folder, const std::string& name) {
    TPath path;
    path.name = name;
    // The profile is read first, so when both files are missing the error names the profile.
    readProfile(fileName(folder, name, "profile"), path);
    readResults(fileName(folder, name, "results"), path);
    return path;
}

const std::vector<TPath>& paths() {
    // Initialised on the first call. If reading throws, nothing is kept and the next call tries
    // again. The order follows kPathNames, which callers may index by position.
    static const std::vector<TPath> all = [] {
        std::vector<TPath> read;
        for (const auto& name : kPathNames) read.push_back(readPath(kFolder, name));
        return read;
    }();
    return all;
}

// Needs the columns "GHz" and "Tpc"; the lookup throws if the results lack either.
std::string describe(const TPath& path, const TCase& row) {
    std::ostringstream text;
    text.precision(10);
    text << path.name << ' ' << row["GHz"] << " GHz Tpc " << row["Tpc"] << " % (line " << row.line() << ')';
    return text.str();
}

// With the default limits, 5.000002 against 5 differs by 2e-6 and fails the absolute limit of
// 1e-6, while a difference of 0.005 at 1e10 is 5e-13 relative and passes.
void TDifferences::check(const std::string& quantity, double ours, double theirs, const TPath& path,
                        const TCase& row) {
    TLargest& largest = largest_[quantity];
    ++largest.checks;
    // Subtracting equal infinities gives NaN, which would count as a failure. Infinities of
    // opposite sign still disagree.
    const bool sameInfinity = std::isinf(ours) && ours == theirs;
    const double absolute = sameInfinity ? 0 : std::abs(ours - theirs);
    const double relative = sameInfinity ? 0 : absolute / std::abs(theirs);
    const bool huge = std::abs(theirs) > hugeDb_;
    if (absolute <= 0.01) ++largest.withinHundredth;
    // An exact match does not exceed the initial 0, so absoluteAt stays empty until something
    // differs, and report() then leaves the place out.
    if (!huge && !(absolute <= largest.absolute)) {
        largest.absolute = absolute;
        largest.absoluteAt = describe(path, row);
    }
    if (huge && !(relative <= largest.relative)) {
        largest.relative = relative;
        largest.relativeAt = describe(path, row);
    }
    // A NaN on either side makes the comparison false and so counts as a failure.
    if (huge ? relative <= relative_ : absolute <= absDb_) return;
    // Only the first three failures of a quantity are printed, but all are counted for failures()
    // and report().
    if (++largest.failures <= 3) {
        ADD_FAILURE() << quantity << " at " << describe(path, row) << ": ours " << ours << ", the ITU's " << theirs
                      << ", difference " << ours - theirs;
    }
}

int TDifferences::failures() const {
    int count = 0;
    for (const auto& [quantity, largest] : largest_) count += largest.failures;
    return count;
}

std::string TDifferences::report() const {
    std::ostringstream text;
    text.precision(3);
    for (const auto& [quantity, largest] : largest_) {
        text << quantity << ": largest difference " << largest.absolute;
        if (!largest.absoluteAt.empty()) text << " at " << largest.absoluteAt;
        if (!largest.relativeAt.empty())
            text << "; above " << hugeDb_ << " largest relative " << largest.relative << " at " << largest.relativeAt;
        text << "; " << largest.checks << " cases, " << largest.withinHundredth << " within 0.01, " << largest.failures
             << " beyond tolerance\n";
    }
    return text.str();
}

}  // namespace ituvalidation

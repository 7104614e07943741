#pragma once
// The ITU's validation examples of the propagation model (two paths, 2,215
// cases each): the path of each example and, per case, every column of its
// results file as a double under the column's header name.
//
// The files live in the shared folder beside the project (../shared/itu-validation):
//   *_profile.csv  lines "TxCoordE,lon," "TxCoordN,lat," "RxCoordE,lon," "RxCoordN,lat,"
//                  "Points,n," and then n lines "distance km,height m,zone code";
//   *_results.csv  one header line of column names, one line per case.
// A field that is not a number (the profile's name, the empty index columns)
// reads as NaN.
//
// Tests that need the files start with SKIP_WITHOUT_ITU_VALIDATION().

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ituvalidation {

inline const std::string kFolder = TAV_SOURCE_DIR "../shared/itu-validation/";

// The example paths, by the names in their file names.
inline const std::vector<std::string> kPathNames{"b2iseac", "prof4"};

// Column names of a results file and their positions.
class TColumns {
public:
    explicit TColumns(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // The position of a column; throws std::out_of_range naming a column the file lacks.
    std::size_t at(std::string_view name) const;
    bool contains(std::string_view name) const;

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> index_;
};

// One line of a results file.
class TCase {
public:
    TCase(std::shared_ptr<const TColumns> columns, std::vector<double> values, int line)
        : columns_(std::move(columns)), values_(std::move(values)), line_(line) {}
    // The value of a column; throws std::out_of_range for a column the file lacks.
    double operator[](std::string_view name) const { return values_[columns_->at(name)]; }
    // The line of the results file (1 is the header), for messages.
    int line() const { return line_; }

private:
    std::shared_ptr<const TColumns> columns_;
    std::vector<double> values_;
    int line_ = 0;
};

struct TPath {
    std::string name;
    double txLon = 0, txLat = 0, rxLon = 0, rxLat = 0;  // degrees, east and north positive
    std::vector<double> dist;          // km from the transmitter
    std::vector<double> hgt;           // m above sea
    std::vector<std::uint8_t> zone;    // 1 sea, 3 coastal land, 4 inland
    std::shared_ptr<const TColumns> columns;
    std::vector<TCase> cases;
};

bool present();

// Reads one example path and its cases; throws std::runtime_error naming the
// file and line of a damaged file.
TPath readPath(const std::string& folder, const std::string& name);

// Both example paths, read once per test program (requires present()).
const std::vector<TPath>& paths();

// "b2iseac 12.5 GHz Tpc 0.001 % (line 1234)" for failure messages.
std::string describe(const TPath& path, const TCase& row);

// Our values against the ITU's, quantity by quantity: within absDb of the
// ITU's value, or within `relative` of it for values above hugeDb in
// magnitude (losses of 1e10 dB are printed to 16 digits); equal infinities
// agree. Keeps the largest difference of each quantity and where it was.
class TDifferences {
public:
    explicit TDifferences(double absDb = 1e-6, double relative = 1e-12, double hugeDb = 1e6)
        : absDb_(absDb), relative_(relative), hugeDb_(hugeDb) {}

    // Adds a test failure for the first few disagreements of a quantity.
    void check(const std::string& quantity, double ours, double theirs, const TPath& path, const TCase& row);

    // Checks of all quantities beyond tolerance.
    int failures() const;

    // One line per quantity: the largest absolute difference (values up to
    // hugeDb) and relative difference (values above), where they were, the
    // number of checks, of those within 0.01 and of those beyond tolerance.
    std::string report() const;

private:
    struct TLargest {
        double absolute = 0, relative = 0;
        std::string absoluteAt, relativeAt;
        int checks = 0, withinHundredth = 0, failures = 0;
    };
    double absDb_, relative_, hugeDb_;
    std::map<std::string, TLargest> largest_;
};

}  // namespace ituvalidation

#define SKIP_WITHOUT_ITU_VALIDATION()                                                                   \
    if (!ituvalidation::present())                                                                     \
    GTEST_SKIP() << "the ITU validation examples are absent: " << ituvalidation::kFolder

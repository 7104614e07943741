#pragma once
// TZoneGrid: the 65 x 65 points over the visible map area at which the
// communication zones are evaluated, rows from north to south and columns from
// west to east (64 steps span each side, both edges included), with the margins
// of the zones of station 1 and station 2.

#include <array>
#include <cstddef>
#include <vector>

inline constexpr int kZoneGridSide = 65;

class TZoneMargins {
public:
    TZoneMargins() : values_(kZoneGridSide * kZoneGridSide, 0.0) {}
    double& at(int row, int column) { return values_[index(row, column)]; }
    double at(int row, int column) const { return values_[index(row, column)]; }
    const std::vector<double>& values() const { return values_; }
    bool operator==(const TZoneMargins&) const = default;

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row) * kZoneGridSide + static_cast<std::size_t>(column);
    }
    std::vector<double> values_;
};

struct TZoneGrid {
    double northLat = 0, southLat = 0;
    double eastLon = 0, westLon = 0;
    double latStep = 0, lonStep = 0;
    std::array<double, kZoneGridSide> gridLat{};  // element 0 = northLat
    std::array<double, kZoneGridSide> gridLon{};  // element 0 = westLon
    TZoneMargins margin1, margin2;

    // Sets the edges and steps and lays the grid points by repeated steps from the
    // north-west corner.
    void layGrid(double north, double south, double east, double west) {
        northLat = north;
        southLat = south;
        eastLon = east;
        westLon = west;
        latStep = (northLat - southLat) / 64;
        lonStep = (eastLon - westLon) / 64;
        gridLat[0] = northLat;
        gridLon[0] = westLon;
        for (int i = 1; i < kZoneGridSide; ++i) {
            gridLat[i] = gridLat[i - 1] - latStep;
            gridLon[i] = gridLon[i - 1] + lonStep;
        }
    }
};

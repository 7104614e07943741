#pragma once
// TZoneGrid: the side x side points over the visible map area at which the
// communication zones are evaluated, rows from north to south and columns from
// west to east (side - 1 steps span each side, both edges included), with the
// margins of the zones of station 1 and station 2. The window's grid is 65 x 65;
// finer grids (kZoneGridSides) halve the step each time, so every point of a
// coarser grid is also a point of the finer ones.

#include <array>
#include <cstddef>
#include <vector>

inline constexpr int kZoneGridSide = 65;
inline constexpr std::array<int, 4> kZoneGridSides{65, 129, 257, 513};

// One margin per grid point, row-major, rows from north to south.
class TZoneMargins {
public:
    explicit TZoneMargins(int side = kZoneGridSide)
        : side_(side), values_(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0.0) {}
    int side() const { return side_; }
    double& at(int row, int column) { return values_[index(row, column)]; }
    double at(int row, int column) const { return values_[index(row, column)]; }
    const std::vector<double>& values() const { return values_; }
    bool operator==(const TZoneMargins&) const = default;

private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(column);
    }
    int side_;
    std::vector<double> values_;
};

struct TZoneGrid {
    int side = kZoneGridSide;
    double northLat = 0, southLat = 0;
    double eastLon = 0, westLon = 0;
    double latStep = 0, lonStep = 0;
    std::vector<double> gridLat = std::vector<double>(kZoneGridSide, 0.0);  // element 0 = northLat
    std::vector<double> gridLon = std::vector<double>(kZoneGridSide, 0.0);  // element 0 = westLon
    TZoneMargins margin1, margin2;

    // Sets the side, edges and steps and lays the grid points by repeated steps
    // from the north-west corner. A change of side empties both margin grids to
    // the new size (a margin is only meaningful at the points it was computed for).
    void layGrid(double north, double south, double east, double west, int gridSide = kZoneGridSide) {
        if (gridSide != side) {
            margin1 = TZoneMargins(gridSide);
            margin2 = TZoneMargins(gridSide);
        }
        side = gridSide;
        northLat = north;
        southLat = south;
        eastLon = east;
        westLon = west;
        latStep = (northLat - southLat) / (side - 1);
        lonStep = (eastLon - westLon) / (side - 1);
        gridLat.assign(static_cast<std::size_t>(side), 0.0);
        gridLon.assign(static_cast<std::size_t>(side), 0.0);
        gridLat[0] = northLat;
        gridLon[0] = westLon;
        for (std::size_t i = 1; i < gridLat.size(); ++i) {
            gridLat[i] = gridLat[i - 1] - latStep;
            gridLon[i] = gridLon[i - 1] + lonStep;
        }
    }
};

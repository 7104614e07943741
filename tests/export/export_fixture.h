#pragma once
// What the export tests share: a folder of their own, a zone grid with known
// margins, GDAL datasets opened for reading, and the real link of the shared
// GeoData folder computed once per test program (zone of station 1 included).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gdal_priv.h>

#include "core/real_geodata.h"
#include "core/zone_grid.h"
#include "export/gdal_messages.h"
#include "io/io_test_folder.h"

struct TGdalCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using TOpenedDataset = std::unique_ptr<GDALDataset, TGdalCloser>;

// Opened by any driver, or only by `driver` when given.
inline TOpenedDataset openWithGdal(const std::string& path, unsigned kind = GDAL_OF_RASTER,
                                   const char* driver = nullptr)
{
    registerGdalDrivers();
    const char* const allowed[] = {driver, nullptr};
    return TOpenedDataset(GDALDataset::Open(path.c_str(), kind | GDAL_OF_READONLY, driver ? allowed : nullptr));
}

// The margin laid at node (row, column) of the synthetic grid: unique per node,
// negative on the western third so that cells outside the zone exist.
inline double syntheticMargin(int row, int column, int side)
{
    return (column - side / 3) * 0.5 + row * 0.001;
}

// A grid over the real-link area with syntheticMargin in margin1 and its
// negative in margin2.
inline TZoneGrid syntheticGrid(int side)
{
    TZoneGrid grid;
    grid.layGrid(kArea.north, kArea.south, kArea.east, kArea.west, side);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            grid.margin1.at(i, j) = syntheticMargin(i, j, side);
            grid.margin2.at(i, j) = -syntheticMargin(i, j, side);
        }
    }
    return grid;
}

// The link of real_geodata.h computed with the zone of station 1, once.
inline const TLinkSession& computedRealLink()
{
    static const std::unique_ptr<TLinkSession> session = [] {
        auto s = loadedSession(seaToCityLink());
        s->calculate({.zone1 = true, .zoneArea = kArea});
        return s;
    }();
    return *session;
}

// Writing the coverage of the finest zone grid, 513 x 513 with both zones, as
// GeoTIFF and as KMZ (two zone pictures, legend, KML, zip), whole files saved
// through the temporary file and rename. Goal: each below 1 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/zone_grid.h"
#include "export/coverage_geotiff.h"
#include "export/coverage_kmz.h"

namespace {

constexpr int kFinestSide = kZoneGridSides.back();

// Margins from -40 to +40 dB over the grid, so that about half of each picture
// is transparent.
TZoneGrid finestGrid()
{
    TZoneGrid grid;
    grid.layGrid(57.78, 57.54, 12.04, 11.64, kFinestSide);
    for (int i = 0; i < kFinestSide; ++i) {
        for (int j = 0; j < kFinestSide; ++j) {
            grid.margin1.at(i, j) = 40.0 * (j - i) / kFinestSide;
            grid.margin2.at(i, j) = 40.0 * (i + j - kFinestSide) / kFinestSide;
        }
    }
    return grid;
}

TInputData benchLink()
{
    TInputData in;
    in.latitude = {0, 57.60, 57.72};
    in.longitude = {0, 11.70, 11.98};
    in.frequencyGHz = {0, 5.25, 6.4};
    in.antennaHeightM = {0, 12, 30};
    in.stationName = {"", "Маяк", "Город"};
    return in;
}

template <class TWrite>
void exportCoverage(benchmark::State& state, const char* name, TWrite write)
{
    const TZoneGrid grid = finestGrid();
    const TInputData input = benchLink();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    for (auto _ : state)
        write(file, grid, input, TComputedZones{true, true});
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_coverageGeoTiff513(benchmark::State& state)
{
    exportCoverage(state, "tav_bench_coverage.tif", writeCoverageGeoTiff);
}

void BM_coverageKmz513(benchmark::State& state)
{
    exportCoverage(state, "tav_bench_coverage.kmz", writeCoverageKmz);
}

}  // namespace

BENCHMARK(BM_coverageGeoTiff513)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_coverageKmz513)->Unit(benchmark::kMillisecond);

/*
 * Rejects a grid unfit for export, testing the computed flags first, then the layout and last the
 * margins, so the message names the first condition that fails.
 */
#include "export/coverage_check.h"

#include "core/finite_results.h"
#include "export/export_failure.h"

void requireCoverage(const std::filesystem::path& file, const TZoneGrid& grid, TComputedZones zones)
{
    if (!zones.any())
        throwExportFailure(file, "зоны связи не рассчитаны");
    // A default grid has matching sizes but zero steps, so it is refused here; NaN steps fail the
    // comparisons too.
    const bool laid = grid.side >= 2 && grid.latStep > 0 && grid.lonStep > 0 &&
                      grid.margin1.side() == grid.side && grid.margin2.side() == grid.side &&
                      grid.gridLat.size() == static_cast<std::size_t>(grid.side) &&
                      grid.gridLon.size() == static_cast<std::size_t>(grid.side);
    if (!laid)
        throwExportFailure(file, "сетка зон связи не задана");
    if (!finiteZoneMargins(grid, zones.zone1, zones.zone2))
        throwExportFailure(file, "в зоне связи есть запас, который не является числом; растр не записан");
}

#pragma once
// One link of a table computed on the height map loaded for its group, by the
// steps a single calculation takes for its results: the climate at the
// midpoint, the profile from station 1 to station 2 with the azimuths and the
// additional obstacles, path analysis and link budget; then, when asked, the
// margin chart and the zones over the link's map view. With the same height
// mosaics and climate maps the results equal those of a single calculation to
// the last bit.
//
// Threads: several links may be computed at once on one const height map and
// one set of climate maps, each caller with a TNetworkWorker of its own.

#include <optional>
#include <string>
#include <vector>

#include "climate/geo_clim.h"
#include "core/calc_control.h"
#include "core/chart_series.h"
#include "base/input_data.h"
#include "core/link_results.h"
#include "core/zone_grid.h"
#include "propagation/all2001.h"
#include "terrain/height_map.h"
#include "terrain/path_profile.h"

struct TNetworkLinkRequest {
    bool margins = false;  // the margin chart
    bool zone1 = false, zone2 = false;
    int zoneGridSide = kZoneGridSide;

    bool zones() const { return zone1 || zone2; }
};

struct TNetworkLinkOutput {
    TLinkResults results;
    std::vector<TChartSeries> marginSeries;  // empty without margins
    std::optional<TZoneGrid> zoneGrid;       // with zones
    std::vector<std::string> warnings;       // about the link's data (data_warnings.h)
    bool stopped = false;                    // a stop came during the margin chart or the zones
};

// What a thread reuses from link to link, so that a link allocates little.
struct TNetworkWorker {
    TPathProfile profile;
    TP2001Workspace workspace;
};

// `view` is the link's map view (the zones' area); `map` must hold it.
// Throws TavError from the model or the climate maps, and naming the station
// when the path leaves the tiles of `map` (it would read blank terrain).
TNetworkLinkOutput computeNetworkLink(const TInputData& input, const TMapEdges& view, const THeightMap& map,
                                  const TClimateMaps& climateMaps, const TNetworkLinkRequest& request,
                                  TNetworkWorker& worker, const TCalcControl& control);

#pragma once
// Options that the link calculation and the table of links read alike.

#include <string>

#include "app/calc/calc_options.h"
#include "core/zone_grid.h"

// --geodata DIR, or the first line of geoData.cfg in the working folder; ends
// with "/". Throws TavError when the folder is missing or neither is given.
std::string readGeoDataPath(const TCalcOptions& options);

// The one table of links a command reads, named `form` in messages
// ("LINKS.csv"). Throws TavError when none or more than one is given.
std::string readTableArgument(const TCalcOptions& options, const std::string& form);

// --threads N (1 ... 256); 0 (all cores) when not given.
int readThreadCount(const TCalcOptions& options);

struct TZoneChoice {
    bool zone1 = false, zone2 = false;  // --zones 1, 2 or 12
    int gridSide = kZoneGridSide;       // --zone-grid 65|129|257|513

    bool any() const { return zone1 || zone2; }
};

// --zones and --zone-grid; no zones when --zones is not given. Throws TavError
// for another value, or for --zone-grid without --zones.
TZoneChoice readZoneChoice(const TCalcOptions& options);

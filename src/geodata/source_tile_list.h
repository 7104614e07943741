#pragma once
// Which tiles a source holds, as its bucket lists them: a text file of one
// tile a line, each line a tile folder name ("Copernicus_DSM_COG_10_N57_00_
// E011_00_DEM") or a path or URL whose last part, without ".tif", is one.
// With it a 404 for a tile that is not listed means sea, and a 404 for one
// that is means a server or mirror that lacks it. Internal to src/geodata.

#include <optional>
#include <set>
#include <string>

struct TSourceTileList {
    std::string url;
    std::optional<std::set<std::string>> names;  // nothing when the server has no list there

    // Whether the list says the source has no tile of that folder name;
    // nothing without a list.
    std::optional<bool> lacks(const std::string& folderName) const;
};

// One GET through GDAL's HTTP client (the settings of gdal_settings.h). Only
// names starting with `namePrefix` count; a list without any (an error page
// served for every path, an empty file), of more than 16 MB, or none at all
// gives a list without names.
TSourceTileList readSourceTileList(const std::string& url, const std::string& namePrefix);

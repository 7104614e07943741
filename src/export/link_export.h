#pragma once
// One export of a calculated link, the format chosen by the file's extension:
//   .tif      coverage GeoTIFF (coverage_geotiff.h)
//   .kmz      coverage KMZ for Google Earth (coverage_kmz.h)
//   .geojson  link GeoJSON, .kml  link KML (link_vector_file.h)
//   .csv      profile CSV (path_profile_csv.h)
// Extensions are matched without regard to case.

#include <filesystem>
#include <optional>
#include <string>

#include "base/input_data.h"
#include "core/link_results.h"
#include "core/zone_grid.h"
#include "export/computed_zones.h"
#include "terrain/path_profile.h"

enum class TExportFormat { coverageGeoTiff, coverageKmz, linkGeoJson, linkKml, profileCsv };

// What an export may read: the records of one calculated link.
struct TLinkExportSource {
    const TInputData& input;
    const TLinkResults& results;
    const TPathProfile& profile;
    const TZoneGrid& grid;
    TComputedZones zones;
};

// nullopt for an extension that is none of the above.
std::optional<TExportFormat> exportFormatOf(const std::filesystem::path& file);

// The extensions in the order above, for messages: ".tif, .kmz, ...".
std::string exportExtensions();

// Writes `file` in the format of its extension. Throws TavError naming the file
// for an unknown extension, an export without its data (zones not computed, link
// not calculated) or a failed write; an existing file is then kept whole.
void exportLink(const std::filesystem::path& file, const TLinkExportSource& source);

#pragma once
// A network (a links table and its results) as GIS files, the format chosen
// by the file's extension (matched without regard to case):
//   .geojson  GeoJSON (RFC 7946)
//   .kml      KML for Google Earth
//   .kmz      KML zipped
// One point per site ("name", "latitude", "longitude"), then one line per link
// whose row was read, from station 1 to station 2, named "A — B", carrying
// "row" (its line in the table), the table's columns as written, every result
// under the names of the batch result table ("pathLengthKm", "marginDb12",
// "marginDb21", "rssiDbm12", ...; absent for a link not computed),
// "status" ("ok", the refusal, or "не рассчитано") and "warnings" (what the
// link's data lack, in one text; empty when nothing). A link whose
// interference was computed carries its receivers' cells as well
// (export/interference_features.h). A line is styled by the class of its
// worse margin (core/margin_class.h), after interference where that was
// computed: GeoJSON "stroke" and "stroke-width" properties, a KML line style.
// With `pairLines`, a GeoJSON file also holds a line per pair of interferer
// and receiver listed at the links' receivers. A row refused before it had
// stations has no place on a map and no feature.
// Written through a temporary file renamed into place; throws TavError naming
// the file. The links are read twice in table order (the sites first, then
// the lines) and written as they come, so a network of any length costs the
// memory of its sites and one link: GeoJSON and KML straight into the file,
// KMZ as that KML zipped from the file.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "base/input_data.h"
#include "core/link_results.h"
#include "export/link_features.h"
#include "interference/receiver_record.h"

struct TNetworkExportLink {
    int line = 0;
    const std::vector<std::string>* fields = nullptr;  // the row as written
    const TInputData* input = nullptr;                 // null: the row was refused
    const TLinkResults* results = nullptr;             // null: not computed or refused
    std::string status;                                // empty: not computed
    std::vector<std::string> warnings;                 // about the link's data (core/data_warnings.h)
    std::span<const TReceiverRecord> interference;     // direction 12, then 21; empty: not computed
};

struct TNetworkExportTable {
    std::vector<std::string> header;
    std::vector<TNetworkExportLink> links;
    bool pairLines = false;  // GeoJSON: a line per pair listed
};

enum class TNetworkFileFormat { geoJson, kml, kmz };

// nullopt for another extension.
std::optional<TNetworkFileFormat> networkFileFormatOf(const std::filesystem::path& file);

std::vector<TLinkFeature> networkFeatures(const TNetworkExportTable& table, TNetworkFileFormat format);

void exportNetwork(const std::filesystem::path& file, const TNetworkExportTable& table);

// The links of a network in table order: calls `visit` once per link, each
// time it is called.
using TNetworkLinks = std::function<void(const std::function<void(const TNetworkExportLink& link)>& visit)>;

struct TNetworkExportOptions {
    bool pairLines = false;   // as TNetworkExportTable::pairLines
    std::stop_token stop;     // a stop requested ends the export
};

// The same for links read as they come; a stop requested ends it with a
// TavError and no file written.
void exportNetwork(const std::filesystem::path& file, const std::vector<std::string>& header,
                   const TNetworkLinks& links, const TNetworkExportOptions& options = {});

/*
 * Turns a network's links into map features, sites as points and links as lines, and writes them
 * to GeoJSON, KML or KMZ. The links come through a callback that can be run repeatedly: early
 * passes gather the sites, the station places and the property fields, and later passes write the
 * features. The fields must be complete before the writer is created, because it receives them in
 * its constructor. A table held in memory goes through the same streaming path, while
 * networkFeatures builds the same sequence of features as a vector.
 */
#include "export/network_export.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

#include "core/data_warnings.h"
#include "core/link_result_fields.h"
#include "core/margin_class.h"
#include "core/network_sites.h"
#include "export/export_failure.h"
#include "export/feature_file.h"
#include "export/file_extension.h"
#include "export/interference_features.h"
#include "export/zip_archive.h"
#include "io/text_file.h"
#include "base/tav_error.h"
#include "core/field_value.h"
#include "network/link_table_columns.h"

namespace {

// Stored as a double so that the GeoJSON property is a number; the KML style casts it to int,
// which gives "w:3px" and not "w:3.000000px".
constexpr double kLineWidthPx = 3;

// Picks the margin that decides the line's colour. Receiver records take precedence over the plain
// results, and a link with neither yields nullopt. Without interference, margins of 12.5 and 8 dB
// in the two directions give 8.
std::optional<double> worseMargin(const TNetworkExportLink& link)
{
    if (!link.interference.empty())
        return worseMarginAfterInterferenceDb(link.interference);
    if (link.results == nullptr)
        return std::nullopt;
    return std::min(link.results->marginDb[1], link.results->marginDb[2]);
}

// Flattens the results by the type of each visited value: a plain double becomes one property,
// anything else is taken as a per-direction array with the directions at indices 1 and 2. So
// marginDb becomes marginDb12 and marginDb21. The cast to double lets integer arrays fit the
// property variant without ambiguity.
void addResults(std::vector<TFeatureProperty>& properties, const TLinkResults& results)
{
    visitLinkResults(results, [&properties](std::string_view name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            properties.push_back({std::string(name), value});
        } else {
            properties.push_back({std::string(name) + "12", static_cast<double>(value[1])});
            properties.push_back({std::string(name) + "21", static_cast<double>(value[2])});
        }
    });
}

// A cell of the table as a property: in a column of numbers a number (a
// decimal comma read as the point), an empty cell (an optional angle left to
// the other station) no property at all.
std::optional<TFeatureProperty> cellProperty(const std::string& column, const std::string& cell)
{
    // A text column keeps its cell as it is, even when empty, so just the number columns can drop
    // a property.
    if (!columnHoldsNumbers(column))
        return TFeatureProperty{column, cell};
    // The comma is replaced in a copy, because the untouched cell is still needed if parsing
    // fails.
    std::string number = cell;
    std::replace(number.begin(), number.end(), ',', '.');
    const std::size_t first = number.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = number.find_last_not_of(" \t");
    // Blanks around the number are cut off before parsing: " 12,5 " has first = 1 and last = 4, so
    // the four characters "12.5" are parsed.
    if (const std::optional<double> value = parseDecimalNumber(std::string_view(number).substr(first, last - first + 1)))
        return TFeatureProperty{column, *value};
    // A cell that is not a number in a number column is kept as text, with its original comma and
    // blanks, and not dropped.
    return TFeatureProperty{column, cell};
}

// Builds the line of one link from station 1 to station 2. Both link.input and link.fields are
// dereferenced without a check, so callers first skip links whose input is null. Table columns
// come before results, interference, status and warnings, and the styling depends on the format.
TLinkFeature linkFeature(const std::vector<std::string>& header, const TNetworkExportLink& link,
                         TNetworkFileFormat format)
{
    const TInputData& in = *link.input;
    TLinkFeature feature{{{in.latitude[1], in.longitude[1]}, {in.latitude[2], in.longitude[2]}}, {}, {}};
    auto& properties = feature.properties;
    properties.push_back({"name", in.stationName[1] + " — " + in.stationName[2]});
    properties.push_back({"row", std::int64_t{link.line}});
    // A row shorter than the header is padded with empty cells: with five columns and three
    // fields, the last two become empty text properties or, in number columns, no property.
    for (std::size_t k = 0; k < header.size(); ++k)
        if (auto cell = cellProperty(header[k], k < link.fields->size() ? (*link.fields)[k] : std::string()))
            properties.push_back(std::move(*cell));
    if (link.results != nullptr)
        addResults(properties, *link.results);
    addInterferenceProperties(properties, link.interference);
    properties.push_back({"status", link.status.empty() ? std::string("не рассчитано") : link.status});
    properties.push_back({"warnings", joinedWarnings(link.warnings)});
    // A link without a margin passes nullopt on to the classification, so it still gets a colour.
    const std::string colour = hexColour(marginClassColour(marginClassOf(worseMargin(link))));
    // GeoJSON has no style of its own, so the colour and width travel as ordinary properties; KML
    // and KMZ take them from the OGR style string.
    if (format == TNetworkFileFormat::geoJson) {
        properties.push_back({"stroke", colour});
        properties.push_back({"stroke-width", kLineWidthPx});
    } else {
        feature.style = "PEN(c:" + colour + ",w:" + std::to_string(int(kLineWidthPx)) + "px)";
    }
    return feature;
}

// The stations of the links by line and station number, for the pairs' lines.
using TStationPlaces = std::map<std::pair<int, int>, std::pair<TGeoPoint, std::string>>;

// Records both stations under the link's line number. A refused row adds nothing, and a repeated
// line number overwrites the earlier entry, so lines must be unique for pairs to find the right
// station.
void addStations(TStationPlaces& stations, const TNetworkExportLink& link)
{
    if (link.input != nullptr)
        for (const int s : {1, 2})
            stations[{link.line, s}] = {{link.input->latitude[s], link.input->longitude[s]}, link.input->stationName[s]};
}

// A line per pair listed at the link's receivers, from the interferer's site.
template <typename Add>
void addPairLines(const TStationPlaces& stations, const TNetworkExportLink& link, const Add& add)
{
    // The receiving end is looked up once per record, the interfering end once per pair. The
    // interferer may belong to a link further down the table, so `stations` must be filled from
    // the whole network before this runs.
    for (const TReceiverRecord& receiver : link.interference) {
        const auto to = stations.find({link.line, receiverOf(receiver.direction)});
        for (const TKeptPair& pair : receiver.listed) {
            const auto from = stations.find({pair.interfererLine, pair.interfererStation});
            // A pair is skipped when either end has no known place, for example when the
            // interferer's row was refused.
            if (from != stations.end() && to != stations.end())
                add(pairFeature(receiver, pair,
                                {from->second.first, to->second.first, from->second.second, to->second.second}));
        }
    }
}

// KMZ maps to KML here, since its content is first written as a KML file and zipped afterwards.
TVectorFormat vectorFormat(TNetworkFileFormat format)
{
    return format == TNetworkFileFormat::geoJson ? TVectorFormat::geoJson : TVectorFormat::kml;
}

TLinkFeature siteFeature(const TNetworkSite& site)
{
    return {{{site.latitudeDeg, site.longitudeDeg}},
            {{"name", site.name}, {"latitude", site.latitudeDeg}, {"longitude", site.longitudeDeg}},
            {}};
}

// Stops the export by throwing, which leaves the write callback before the new file is complete.
void requireGoingOn(std::stop_token stop, const std::filesystem::path& file)
{
    if (stop.stop_requested())
        throw TavError("Запись «" + file.string() + "» остановлена; файл не записан.");
}

// Writes the features into the file GDAL creates at `path`: the sites, then
// the links read again.
void writeNetworkFeatures(const std::filesystem::path& file, const std::string& path,
                          const std::vector<std::string>& header, const TNetworkLinks& links,
                          TNetworkFileFormat format, const TNetworkExportOptions& options)
{
    const std::stop_token& stop = options.stop;
    // Pair lines are dropped for KML and KMZ even when asked for, which also spares collecting the
    // station places.
    const bool pairLines = options.pairLines && format == TNetworkFileFormat::geoJson;
    TNetworkSiteList sites;
    TStationPlaces stations;
    TFeatureFields fields;
    // First pass: gathers the sites and, for pair lines, the places of the stations.
    links([&](const TNetworkExportLink& link) {
        if (link.input != nullptr)
            sites.add(*link.input);
        if (pairLines)
            addStations(stations, link);
    });
    // One site is enough to register the site fields, because siteFeature gives every site the
    // same property names and types.
    if (!sites.sites().empty())
        fields.add(siteFeature(sites.sites().front()));
    // Second pass: runs through the whole network because the properties differ between links.
    // Results may be missing and empty number cells leave no property, so the first link alone
    // might not show every field.
    links([&](const TNetworkExportLink& link) {
        if (link.input != nullptr)
            fields.add(linkFeature(header, link, format));
        if (pairLines)
            addPairLines(stations, link, [&fields](const TLinkFeature& f) { fields.add(f); });
    });
    requireGoingOn(stop, file);
    TFeatureFileWriter writer(file, path, vectorFormat(format), fields, "network");
    for (const TNetworkSite& site : sites.sites())
        writer.add(siteFeature(site));
    // The features are built again and not kept from the field pass, which keeps memory use
    // independent of the number of links. The stop is checked before each link.
    links([&](const TNetworkExportLink& link) {
        requireGoingOn(stop, file);
        if (link.input != nullptr)
            writer.add(linkFeature(header, link, format));
    });
    // Pair lines get a pass of their own so that they follow the last link line in the file.
    if (pairLines)
        links([&](const TNetworkExportLink& link) {
            addPairLines(stations, link, [&writer](const TLinkFeature& f) { writer.add(f); });
        });
    writer.finish();
}

}  // namespace

std::optional<TNetworkFileFormat> networkFileFormatOf(const std::filesystem::path& file)
{
    const std::string extension = lowerCaseExtension(file);
    if (extension == ".geojson")
        return TNetworkFileFormat::geoJson;
    if (extension == ".kml")
        return TNetworkFileFormat::kml;
    if (extension == ".kmz")
        return TNetworkFileFormat::kmz;
    return std::nullopt;
}

// Gives the features in the order used for the file: sites, links, then pair lines for GeoJSON.
// Links without input contribute neither a site nor a line.
std::vector<TLinkFeature> networkFeatures(const TNetworkExportTable& table, TNetworkFileFormat format)
{
    TNetworkSiteList sites;
    for (const TNetworkExportLink& link : table.links)
        if (link.input != nullptr)
            sites.add(*link.input);
    std::vector<TLinkFeature> features;
    for (const TNetworkSite& site : sites.sites())
        features.push_back(siteFeature(site));
    for (const TNetworkExportLink& link : table.links)
        if (link.input != nullptr)
            features.push_back(linkFeature(table.header, link, format));
    if (table.pairLines && format == TNetworkFileFormat::geoJson) {
        TStationPlaces stations;
        for (const TNetworkExportLink& link : table.links)
            addStations(stations, link);
        for (const TNetworkExportLink& link : table.links)
            addPairLines(stations, link, [&features](const TLinkFeature& f) { features.push_back(f); });
    }
    return features;
}

void exportNetwork(const std::filesystem::path& file, const TNetworkExportTable& table)
{
    // Wraps the table in a visitor that can be called repeatedly, as the streaming export needs.
    // The table is captured by reference, which holds because the export finishes before this call
    // returns. The empty stop token never requests a stop.
    exportNetwork(
        file, table.header,
        [&table](const auto& visit) {
            for (const TNetworkExportLink& link : table.links)
                visit(link);
        },
        {table.pairLines, {}});
}

void exportNetwork(const std::filesystem::path& file, const std::vector<std::string>& header,
                   const TNetworkLinks& links, const TNetworkExportOptions& options)
{
    const std::stop_token& stop = options.stop;
    const std::optional<TNetworkFileFormat> format = networkFileFormatOf(file);
    // The extension is checked before replacement begins, so an unsupported one leaves an existing
    // file alone.
    if (!format)
        throwExportFailure(file, "сеть записывается в .geojson, .kml или .kmz");
    // Data goes to the path `fresh`, while errors name `file`, the path the user chose.
    replaceFileWith(file, [&](const std::filesystem::path& fresh) {
        if (*format != TNetworkFileFormat::kmz)
            return writeNetworkFeatures(file, fresh.string(), header, links, *format, options);
        // The KML beside the archive first, then zipped from that file.
        const std::filesystem::path kml = fresh.parent_path() / "doc.kml";
        writeNetworkFeatures(file, kml.string(), header, links, *format, options);
        zipFile(fresh, kml, "doc.kml", file, stop);
    });
}

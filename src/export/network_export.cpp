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
#include "core/field_value.h"
#include "export/interference_features.h"
#include "io/text_file.h"
#include "network/link_table_columns.h"

namespace {

constexpr double kLineWidthPx = 3;

std::optional<double> worseMargin(const TNetworkExportLink& link)
{
    if (!link.interference.empty())
        return worseMarginAfterInterferenceDb(link.interference);
    if (link.results == nullptr)
        return std::nullopt;
    return std::min(link.results->marginDb[1], link.results->marginDb[2]);
}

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
    if (!columnHoldsNumbers(column))
        return TFeatureProperty{column, cell};
    std::string number = cell;
    std::replace(number.begin(), number.end(), ',', '.');
    const std::size_t first = number.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = number.find_last_not_of(" \t");
    if (const std::optional<double> value = parseDecimalNumber(std::string_view(number).substr(first, last - first + 1)))
        return TFeatureProperty{column, *value};
    return TFeatureProperty{column, cell};
}

TLinkFeature linkFeature(const std::vector<std::string>& header, const TNetworkExportLink& link,
                         TNetworkFileFormat format)
{
    const TInputData& in = *link.input;
    TLinkFeature feature{{{in.latitude[1], in.longitude[1]}, {in.latitude[2], in.longitude[2]}}, {}, {}};
    auto& properties = feature.properties;
    properties.push_back({"name", in.stationName[1] + " — " + in.stationName[2]});
    properties.push_back({"row", std::int64_t{link.line}});
    for (std::size_t k = 0; k < header.size(); ++k)
        if (auto cell = cellProperty(header[k], k < link.fields->size() ? (*link.fields)[k] : std::string()))
            properties.push_back(std::move(*cell));
    if (link.results != nullptr)
        addResults(properties, *link.results);
    addInterferenceProperties(properties, link.interference);
    properties.push_back({"status", link.status.empty() ? std::string("не рассчитано") : link.status});
    properties.push_back({"warnings", joinedWarnings(link.warnings)});
    const std::string colour = hexColour(marginClassColour(marginClassOf(worseMargin(link))));
    if (format == TNetworkFileFormat::geoJson) {
        properties.push_back({"stroke", colour});
        properties.push_back({"stroke-width", kLineWidthPx});
    } else {
        feature.style = "PEN(c:" + colour + ",w:" + std::to_string(int(kLineWidthPx)) + "px)";
    }
    return feature;
}

// A line per pair listed at the links' receivers, between sites found by line and station.
void addPairLines(std::vector<TLinkFeature>& features, const TNetworkExportTable& table)
{
    std::map<std::pair<int, int>, std::pair<TGeoPoint, std::string>> stations;
    for (const TNetworkExportLink& link : table.links)
        if (link.input != nullptr)
            for (const int s : {1, 2})
                stations[{link.line, s}] = {{link.input->latitude[s], link.input->longitude[s]},
                                            link.input->stationName[s]};
    for (const TNetworkExportLink& link : table.links)
        for (const TReceiverRecord& receiver : link.interference) {
            const auto to = stations.find({link.line, receiverOf(receiver.direction)});
            for (const TKeptPair& pair : receiver.listed) {
                const auto from = stations.find({pair.interfererLine, pair.interfererStation});
                if (from != stations.end() && to != stations.end())
                    features.push_back(pairFeature(
                        receiver, pair,
                        {from->second.first, to->second.first, from->second.second, to->second.second}));
            }
        }
}

std::string networkFileBytes(const std::filesystem::path& file, const TNetworkExportTable& table,
                             TNetworkFileFormat format)
{
    const TVectorFormat vector = format == TNetworkFileFormat::geoJson ? TVectorFormat::geoJson
                                 : format == TNetworkFileFormat::kml   ? TVectorFormat::kml
                                                                       : TVectorFormat::kmz;
    return featureFileBytes(file, vector, networkFeatures(table, format), "network");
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

std::vector<TLinkFeature> networkFeatures(const TNetworkExportTable& table, TNetworkFileFormat format)
{
    std::vector<const TInputData*> inputs;
    for (const TNetworkExportLink& link : table.links)
        inputs.push_back(link.input);
    std::vector<TLinkFeature> features;
    for (const TNetworkSite& site : networkSites(inputs))
        features.push_back({{{site.latitudeDeg, site.longitudeDeg}},
                            {{"name", site.name}, {"latitude", site.latitudeDeg}, {"longitude", site.longitudeDeg}},
                            {}});
    for (const TNetworkExportLink& link : table.links)
        if (link.input != nullptr)
            features.push_back(linkFeature(table.header, link, format));
    if (table.pairLines && format == TNetworkFileFormat::geoJson)
        addPairLines(features, table);
    return features;
}

void exportNetwork(const std::filesystem::path& file, const TNetworkExportTable& table)
{
    const std::optional<TNetworkFileFormat> format = networkFileFormatOf(file);
    if (!format)
        throwExportFailure(file, "сеть записывается в .geojson, .kml или .kmz");
    replaceFileContent(file, networkFileBytes(file, table, *format));
}

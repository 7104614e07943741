#include "export/network_export.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/data_warnings.h"
#include "core/link_result_fields.h"
#include "core/margin_class.h"
#include "core/network_sites.h"
#include "export/export_failure.h"
#include "export/feature_file.h"
#include "export/file_extension.h"
#include "export/zip_archive.h"
#include "io/text_file.h"
#include "base/tav_error.h"

namespace {

constexpr double kLineWidthPx = 3;

std::string hexColour(TMarginColour colour)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text.data();
}

std::optional<double> worseMargin(const TNetworkExportLink& link)
{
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

TLinkFeature linkFeature(const std::vector<std::string>& header, const TNetworkExportLink& link,
                         TNetworkFileFormat format)
{
    const TInputData& in = *link.input;
    TLinkFeature feature{{{in.latitude[1], in.longitude[1]}, {in.latitude[2], in.longitude[2]}}, {}, {}};
    auto& properties = feature.properties;
    properties.push_back({"name", in.stationName[1] + " — " + in.stationName[2]});
    properties.push_back({"row", std::int64_t{link.line}});
    for (std::size_t k = 0; k < header.size(); ++k)
        properties.push_back({header[k], k < link.fields->size() ? (*link.fields)[k] : std::string()});
    if (link.results != nullptr)
        addResults(properties, *link.results);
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

void requireGoingOn(std::stop_token stop, const std::filesystem::path& file)
{
    if (stop.stop_requested())
        throw TavError("Запись «" + file.string() + "» остановлена; файл не записан.");
}

// Writes the features into the file GDAL creates at `path`: the sites, then
// the links read again.
void writeNetworkFeatures(const std::filesystem::path& file, const std::string& path,
                          const std::vector<std::string>& header, const TNetworkLinks& links,
                          TNetworkFileFormat format, std::stop_token stop)
{
    TNetworkSiteList sites;
    TFeatureFields fields;
    links([&](const TNetworkExportLink& link) {
        if (link.input != nullptr)
            sites.add(*link.input);
    });
    if (!sites.sites().empty())
        fields.add(siteFeature(sites.sites().front()));
    links([&](const TNetworkExportLink& link) {
        if (link.input != nullptr)
            fields.add(linkFeature(header, link, format));
    });
    requireGoingOn(stop, file);
    TFeatureFileWriter writer(file, path, vectorFormat(format), fields, "network");
    for (const TNetworkSite& site : sites.sites())
        writer.add(siteFeature(site));
    links([&](const TNetworkExportLink& link) {
        requireGoingOn(stop, file);
        if (link.input != nullptr)
            writer.add(linkFeature(header, link, format));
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
    return features;
}

void exportNetwork(const std::filesystem::path& file, const TNetworkExportTable& table)
{
    exportNetwork(file, table.header, [&table](const auto& visit) {
        for (const TNetworkExportLink& link : table.links)
            visit(link);
    });
}

void exportNetwork(const std::filesystem::path& file, const std::vector<std::string>& header,
                   const TNetworkLinks& links, std::stop_token stop)
{
    const std::optional<TNetworkFileFormat> format = networkFileFormatOf(file);
    if (!format)
        throwExportFailure(file, "сеть записывается в .geojson, .kml или .kmz");
    replaceFileWith(file, [&](const std::filesystem::path& fresh) {
        if (*format != TNetworkFileFormat::kmz)
            return writeNetworkFeatures(file, fresh.string(), header, links, *format, stop);
        // The KML beside the archive first, then zipped from that file.
        const std::filesystem::path kml = fresh.parent_path() / "doc.kml";
        writeNetworkFeatures(file, kml.string(), header, links, *format, stop);
        zipFile(fresh, kml, "doc.kml", file, stop);
    });
}

#include "export/feature_file.h"

#include <memory>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "export/gdal_dataset.h"
#include "export/gdal_memory_file.h"
#include "export/gdal_messages.h"

namespace {

struct TFormatDriver {
    const char* driver;
    const char* extension;
    std::vector<const char*> datasetOptions;
    std::vector<const char*> layerOptions;
};

TFormatDriver formatDriver(TVectorFormat format)
{
    if (format == TVectorFormat::geoJson)
        return {"GeoJSON", ".geojson", {nullptr}, {"RFC7946=YES", "SIGNIFICANT_FIGURES=17", nullptr}};
    if (format == TVectorFormat::kmz)
        return {"LIBKML", ".kmz", {nullptr}, {nullptr}};
    return {"KML", ".kml", {"NameField=name", nullptr}, {nullptr}};
}


OGRFieldType fieldType(const TPropertyValue& value)
{
    if (std::holds_alternative<double>(value))
        return OFTReal;
    return std::holds_alternative<std::int64_t>(value) ? OFTInteger64 : OFTString;
}

// One field per property name, in the order the names first appear.
void createFields(OGRLayer& layer, const std::vector<TLinkFeature>& features, const TGdalMessages& gdal)
{
    for (const TLinkFeature& feature : features) {
        for (const TFeatureProperty& property : feature.properties) {
            if (layer.GetLayerDefn()->GetFieldIndex(property.name.c_str()) >= 0)
                continue;
            OGRFieldDefn field(property.name.c_str(), fieldType(property.value));
            gdal.require(layer.CreateField(&field) == OGRERR_NONE, "не удалось создать поле " + property.name);
        }
    }
}

std::unique_ptr<OGRGeometry> geometry(const TLinkFeature& feature)
{
    if (feature.vertices.size() == 1)
        return std::make_unique<OGRPoint>(feature.vertices[0].lon, feature.vertices[0].lat);
    auto line = std::make_unique<OGRLineString>();
    for (const TGeoPoint& vertex : feature.vertices)
        line->addPoint(vertex.lon, vertex.lat);
    return line;
}

void setField(OGRFeature& out, const TFeatureProperty& property)
{
    const int index = out.GetFieldIndex(property.name.c_str());
    if (const auto* real = std::get_if<double>(&property.value))
        out.SetField(index, *real);
    else if (const auto* whole = std::get_if<std::int64_t>(&property.value))
        out.SetField(index, static_cast<GIntBig>(*whole));
    else
        out.SetField(index, std::get<std::string>(property.value).c_str());
}

void writeFeature(OGRLayer& layer, const TLinkFeature& feature, const TGdalMessages& gdal)
{
    OGRFeature out(layer.GetLayerDefn());
    for (const TFeatureProperty& property : feature.properties)
        setField(out, property);
    out.SetGeometryDirectly(geometry(feature).release());
    if (!feature.style.empty())
        out.SetStyleString(feature.style.c_str());
    gdal.require(layer.CreateFeature(&out) == OGRERR_NONE, "не удалось записать объект");
}

} // namespace

std::string featureFileBytes(const std::filesystem::path& file, TVectorFormat format,
                             const std::vector<TLinkFeature>& features, const char* layerName)
{
    const TGdalMessages gdal(file);
    TFormatDriver chosen = formatDriver(format);
    const TGdalMemoryFile memory(chosen.extension);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(chosen.driver);
    gdal.require(driver != nullptr, std::string("в GDAL нет драйвера ") + chosen.driver);
    {
        TGdalDatasetPtr dataset(driver->Create(
            memory.path().c_str(), 0, 0, 0, GDT_Unknown, const_cast<char**>(chosen.datasetOptions.data())));
        gdal.require(dataset != nullptr, "не удалось создать файл");
        OGRSpatialReference wgs84;
        wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        gdal.require(wgs84.importFromEPSG(4326) == OGRERR_NONE, "не найдена система координат EPSG:4326");
        OGRLayer* layer = dataset->CreateLayer(layerName, &wgs84, wkbUnknown,
                                               const_cast<char**>(chosen.layerOptions.data()));
        gdal.require(layer != nullptr, "не удалось создать слой");
        createFields(*layer, features, gdal);
        for (const TLinkFeature& feature : features)
            writeFeature(*layer, feature, gdal);
    }
    gdal.requireNoError("не удалось записать файл");
    return memory.bytes();
}


/*
 * Turns link features into a GDAL vector dataset. The field list is gathered from the features
 * first, because the writer's constructor creates the layer's columns before a feature is written;
 * then come `add` for each feature and `finish`, which closes the dataset and reports what GDAL
 * said meanwhile. `featureFileBytes` runs that sequence against a memory file and returns its
 * content.
 */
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

// Both option lists must end in `nullptr`: GDAL receives the bare array and reads up to that
// terminator.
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


// Whatever is neither a real nor a 64-bit integer becomes a string column, so a new alternative of
// the variant needs its own case here and in `setField`.
OGRFieldType fieldType(const TPropertyValue& value)
{
    if (std::holds_alternative<double>(value))
        return OFTReal;
    return std::holds_alternative<std::int64_t>(value) ? OFTInteger64 : OFTString;
}

// One vertex makes a point; any other number makes a line. OGR takes x before y, hence longitude
// first, which agrees with the axis order set on the layer's coordinate system.
std::unique_ptr<OGRGeometry> geometry(const TLinkFeature& feature)
{
    if (feature.vertices.size() == 1)
        return std::make_unique<OGRPoint>(feature.vertices[0].lon, feature.vertices[0].lat);
    auto line = std::make_unique<OGRLineString>();
    for (const TGeoPoint& vertex : feature.vertices)
        line->addPoint(vertex.lon, vertex.lat);
    return line;
}

// Looks the column up by name, so the property must have been in the `TFeatureFields` given to the
// writer. A value whose type differs from the column's is converted by OGR.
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
    // `SetGeometryDirectly` takes ownership, so the pointer is released to the feature and must
    // not be freed here.
    out.SetGeometryDirectly(geometry(feature).release());
    if (!feature.style.empty())
        out.SetStyleString(feature.style.c_str());
    gdal.require(layer.CreateFeature(&out) == OGRERR_NONE, "не удалось записать объект");
}

} // namespace

// `insert` reports true just for a new name, so later properties of that name change neither order
// nor type. The stored value serves only to choose the column type.
void TFeatureFields::add(const TLinkFeature& feature)
{
    for (const TFeatureProperty& property : feature.properties)
        if (names_.insert(property.name).second)
            fields_.push_back(property);
}

// Member order matters: `dataset` is destroyed before `gdal`, so messages from closing it still
// reach the collector. The layer belongs to the dataset and is valid only while that is open.
struct TFeatureFileWriter::TState {
    explicit TState(const std::filesystem::path& file) : gdal(file) {}
    TGdalMessages gdal;
    TGdalDatasetPtr dataset;
    OGRLayer* layer = nullptr;
};

TFeatureFileWriter::TFeatureFileWriter(const std::filesystem::path& file, const std::string& path,
                                       TVectorFormat format, const TFeatureFields& fields, const char* layerName)
    : state_(std::make_unique<TState>(file))
{
    const TGdalMessages& gdal = state_->gdal;
    TFormatDriver chosen = formatDriver(format);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(chosen.driver);
    gdal.require(driver != nullptr, std::string("в GDAL нет драйвера ") + chosen.driver);
    state_->dataset.reset(
        driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, const_cast<char**>(chosen.datasetOptions.data())));
    gdal.require(state_->dataset != nullptr, "не удалось создать файл");
    OGRSpatialReference wgs84;
    // EPSG:4326 itself puts latitude first; this strategy makes GDAL read x as longitude, as
    // `geometry` supplies it.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    gdal.require(wgs84.importFromEPSG(4326) == OGRERR_NONE, "не найдена система координат EPSG:4326");
    state_->layer =
        state_->dataset->CreateLayer(layerName, &wgs84, wkbUnknown, const_cast<char**>(chosen.layerOptions.data()));
    gdal.require(state_->layer != nullptr, "не удалось создать слой");
    for (const TFeatureProperty& property : fields.fields()) {
        OGRFieldDefn field(property.name.c_str(), fieldType(property.value));
        gdal.require(state_->layer->CreateField(&field) == OGRERR_NONE, "не удалось создать поле " + property.name);
    }
}

TFeatureFileWriter::~TFeatureFileWriter() = default;

void TFeatureFileWriter::add(const TLinkFeature& feature)
{
    writeFeature(*state_->layer, feature, state_->gdal);
}

// Closing is what completes the file, and it gives no result to test, so the collected messages
// are checked afterwards. No feature may be added after this call.
void TFeatureFileWriter::finish()
{
    state_->dataset.reset();
    state_->gdal.requireNoError("не удалось записать файл");
}

std::string featureFileBytes(const std::filesystem::path& file, TVectorFormat format,
                             const std::vector<TLinkFeature>& features, const char* layerName)
{
    TFeatureFields fields;
    for (const TLinkFeature& feature : features)
        fields.add(feature);
    const TGdalMemoryFile memory(formatDriver(format).extension);
    TFeatureFileWriter writer(file, memory.path(), format, fields, layerName);
    for (const TLinkFeature& feature : features)
        writer.add(feature);
    // The bytes are complete only after the dataset is closed, so this must precede `bytes`.
    writer.finish();
    return memory.bytes();
}

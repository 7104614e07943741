#pragma once
// GIS features (link_features.h) as the bytes of a vector file, written by
// GDAL's drivers into memory:
//   GeoJSON  RFC 7946: WGS 84, longitude before latitude, reals with 17
//            significant digits;
//   KML      placemarks named by the "name" property, the other properties as
//            extended data, a feature's style string as its style;
//   KMZ      the same zipped, written by GDAL's libkml driver, whose readers
//            find the extended data of a zipped file.
// Throws TavError naming `file` (the export the bytes go into) when GDAL fails.
// TFeatureFileWriter writes GeoJSON or KML a feature at a time into a file, so
// a file of any length costs the memory of one feature; featureFileBytes
// writes a few features into memory. Neither is thread-safe.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "export/link_features.h"

enum class TVectorFormat { geoJson, kml, kmz };

// The fields of a file: each property name once, in the order the names
// first appear in the features, with the type of its first value.
class TFeatureFields {
public:
    void add(const TLinkFeature& feature);
    const std::vector<TFeatureProperty>& fields() const { return fields_; }

private:
    std::vector<TFeatureProperty> fields_;
    std::unordered_set<std::string> names_;
};

class TFeatureFileWriter {
public:
    // Creates the file at `path` (GeoJSON or KML) with `fields`; `file` is the
    // export named in errors.
    TFeatureFileWriter(const std::filesystem::path& file, const std::string& path, TVectorFormat format,
                       const TFeatureFields& fields, const char* layerName);
    ~TFeatureFileWriter();
    TFeatureFileWriter(const TFeatureFileWriter&) = delete;
    TFeatureFileWriter& operator=(const TFeatureFileWriter&) = delete;

    void add(const TLinkFeature& feature);
    // Closes the file; throws TavError when GDAL reported an error.
    void finish();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

std::string featureFileBytes(const std::filesystem::path& file, TVectorFormat format,
                             const std::vector<TLinkFeature>& features, const char* layerName);

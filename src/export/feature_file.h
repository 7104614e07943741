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

#include <filesystem>
#include <string>
#include <vector>

#include "export/link_features.h"

enum class TVectorFormat { geoJson, kml, kmz };

std::string featureFileBytes(const std::filesystem::path& file, TVectorFormat format,
                             const std::vector<TLinkFeature>& features, const char* layerName);

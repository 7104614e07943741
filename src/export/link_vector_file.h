#pragma once
// The features of a calculated link (link_features.h) as a vector file that GIS
// programs and Google Earth open:
//   GeoJSON  RFC 7946: WGS 84, longitude before latitude;
//   KML      placemarks named after the stations and the path, the other
//            properties as extended data.
// Both are written by GDAL's drivers into memory and saved through a temporary
// file renamed into place. Throws TavError naming the file when the link has
// not been calculated or writing fails.

#include <filesystem>

#include "base/input_data.h"
#include "core/link_results.h"
#include "export/feature_file.h"

void writeLinkVectorFile(const std::filesystem::path& file, TVectorFormat format, const TInputData& input,
                         const TLinkResults& results);

#pragma once
// A picture as PNG bytes with its alpha channel, encoded by GDAL's PNG driver.

#include <filesystem>
#include <string>

#include "export/rgba_image.h"

// `file` is the export the picture goes into, named in the TavError thrown
// when encoding fails.
std::string pngBytes(const TRgbaImage& image, const std::filesystem::path& file);

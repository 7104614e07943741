#pragma once
// What a raster handed to the builder may pull in. A VRT names other files
// (its sources) and may read any file as raw bytes (a raw raster band): a VRT
// over /etc/passwd would become a terrain tile, and a local VRT with a
// /vsicurl/ source would make a local file reach out to a server. Before GDAL
// opens a local raster, its VRT text (if it is one) is read and refused when
// a band is a raw band or a source, at any depth of nested local VRTs, is
// remote or a dataset description given inline. Remote paths the user gives
// are their own request and are not scanned. Internal to src/geodata.

#include <string>

// /vsicurl/, /vsis3/ and the other network file systems, and any "scheme://".
bool isRemoteRasterPath(const std::string& path);

// Throws TavError naming the file (and the VRT that names it) as above.
void requireSafeRasterSources(const std::string& path);

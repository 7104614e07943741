// geoData.cfg on any bytes: the path read is empty or ends with "/", and it is
// written and read back unchanged.

#include "base/tav_error.h"
#include "io/config_files.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWorkFile(kGeoDataConfigFile, bytesText(data, size));
    const std::optional<std::string> path = readGeoDataConfig();
    requireProperty(path.has_value(), "an existing geoData.cfg reads as missing");
    requireProperty(path->empty() || path->back() == '/', "the GeoData path does not end with \"/\"");
    try {
        writeGeoDataConfig(*path);
    } catch (const TavError& e) {
        requireProperty(false, std::string("geoData.cfg cannot be written: ") + e.what());
    }
    requireProperty(readGeoDataConfig() == path, "geoData.cfg read back differs from the path written");
    return 0;
}

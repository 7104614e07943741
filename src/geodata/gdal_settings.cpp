#include "geodata/gdal_settings.h"

#include <cpl_conv.h>

namespace {

struct TSetting {
    const char* name;
    const char* value;
};

// The user may tune these through GDAL's configuration or the environment.
constexpr TSetting kNetworkDefaults[] = {
    {"GDAL_HTTP_CONNECTTIMEOUT", "15"}, {"GDAL_HTTP_LOW_SPEED_TIME", "30"}, {"GDAL_HTTP_LOW_SPEED_LIMIT", "1000"},
    {"GDAL_HTTP_TIMEOUT", "600"},       {"GDAL_HTTP_MAX_RETRY", "2"},       {"GDAL_HTTP_RETRY_DELAY", "1"},
};

// Always: a raster must not make GDAL list remote folders, ask for side-car
// files that public buckets do not hold, or read other files through a VRT.
constexpr TSetting kFixed[] = {
    {"GDAL_DISABLE_READDIR_ON_OPEN", "EMPTY_DIR"},
    {"CPL_VSIL_CURL_ALLOWED_EXTENSIONS", ".tif,.tiff,.vrt,.hgt,.zip,.img"},
    // Honoured from GDAL 3.7 on; older versions are covered by vrt_guard.h.
    {"GDAL_VRT_ENABLE_RAWRASTERBAND", "NO"},
    // How many bytes a fetch read (area_fetch.h).
    {"CPL_VSIL_NETWORK_STATS_ENABLED", "YES"},
};

}  // namespace

void applyGdalSettings() {
    for (const TSetting& setting : kNetworkDefaults)
        if (CPLGetConfigOption(setting.name, nullptr) == nullptr) CPLSetConfigOption(setting.name, setting.value);
    for (const TSetting& setting : kFixed) CPLSetConfigOption(setting.name, setting.value);
}

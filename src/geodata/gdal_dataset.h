#pragma once
// GDAL as the importers use it; internal to src/geodata (it includes GDAL's
// headers, which the library's public headers never do).

#include <cpl_http.h>
#include <gdal.h>

#include <memory>
#include <string>
#include <type_traits>

// Applies the settings of gdal_settings.h and registers GDAL's drivers, once
// per process; safe to call from any thread.
void gdalReady();

// While alive, GDAL's own error and warning lines stay off stderr on this
// thread; the last error is still kept for gdalLastMessage().
class TGdalQuiet {
public:
    TGdalQuiet();
    ~TGdalQuiet();
    TGdalQuiet(const TGdalQuiet&) = delete;
    TGdalQuiet& operator=(const TGdalQuiet&) = delete;
};

// GDAL's last error message on this thread, or "" when there is none.
std::string gdalLastMessage();

struct TDatasetClose {
    void operator()(GDALDatasetH dataset) const { GDALClose(dataset); }
};
using TDataset = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, TDatasetClose>;

struct THttpResultFree {
    void operator()(CPLHTTPResult* result) const { CPLHTTPDestroyResult(result); }
};
using THttpResult = std::unique_ptr<CPLHTTPResult, THttpResultFree>;

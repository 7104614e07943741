/*
 * Sets GDAL up once per process and controls where its error messages go.
 */
#include "geodata/gdal_dataset.h"

#include <cpl_error.h>

#include <mutex>

#include "geodata/gdal_settings.h"

void gdalReady() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        applyGdalSettings();
        GDALAllRegister();
    });
}

TGdalQuiet::TGdalQuiet() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Clears any older error, so gdalLastMessage() does not report one from before this scope.
    CPLErrorReset();
}

TGdalQuiet::~TGdalQuiet() { CPLPopErrorHandler(); }

std::string gdalLastMessage() {
    const char* message = CPLGetLastErrorMsg();
    return message ? message : "";
}

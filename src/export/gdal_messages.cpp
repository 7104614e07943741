#include "export/gdal_messages.h"

#include <mutex>

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include "export/export_failure.h"

namespace {

// Warnings are dropped: what matters to the user is the error that stopped the
// export, and a warning does not stop it.
void CPL_STDCALL collectGdalMessage(CPLErr level, CPLErrorNum, const char* message)
{
    if (level >= CE_Failure)
        static_cast<TGdalMessages*>(CPLGetErrorHandlerUserData())->collect(message);
}

} // namespace

void registerGdalDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

TGdalMessages::TGdalMessages(std::filesystem::path file) : file_(std::move(file))
{
    registerGdalDrivers();
    CPLPushErrorHandlerEx(collectGdalMessage, this);
}

TGdalMessages::~TGdalMessages() { CPLPopErrorHandler(); }

void TGdalMessages::require(bool ok, const std::string& what) const
{
    if (!ok)
        throwExportFailure(file_, lastError_.empty() ? what : what + " (" + lastError_ + ")");
}

/*
 * Names each memory file from a process-wide atomic counter, such as "/vsimem/tav_export_0.tif",
 * and unlinks it on destruction.
 */
#include "export/gdal_memory_file.h"

#include <atomic>

#include <cpl_vsi.h>

TGdalMemoryFile::TGdalMemoryFile(std::string_view extension)
{
    static std::atomic<unsigned long> counter{0};
    path_ = "/vsimem/tav_export_" + std::to_string(counter++) + std::string(extension);
}

TGdalMemoryFile::~TGdalMemoryFile() { VSIUnlink(path_.c_str()); }

std::string TGdalMemoryFile::bytes() const
{
    vsi_l_offset length = 0;
    // `FALSE` leaves the buffer owned by GDAL, so the bytes are copied out.
    const GByte* data = VSIGetMemFileBuffer(path_.c_str(), &length, FALSE);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)) : std::string();
}

/*
 * Wraps the caller's reason in one sentence and adds the full stop.
 */
#include "export/export_failure.h"

#include "base/tav_error.h"

void throwExportFailure(const std::filesystem::path& file, const std::string& what)
{
    throw TavError("Не удалось записать файл «" + file.string() + "»: " + what + ".");
}

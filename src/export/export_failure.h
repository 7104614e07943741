#pragma once
// The one message of a failed export.

#include <filesystem>
#include <string>

// Throws TavError "Не удалось записать файл «file»: <what>."
[[noreturn]] void throwExportFailure(const std::filesystem::path& file, const std::string& what);

/*
 * Lower-cases the extension byte by byte; the `unsigned char` parameter keeps `std::tolower`
 * defined for bytes above 127.
 */
#include "export/file_extension.h"

#include <algorithm>
#include <cctype>

std::string lowerCaseExtension(const std::filesystem::path& file)
{
    std::string text = file.extension().string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

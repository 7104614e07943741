#pragma once
// A file's extension as the exporters match it: with its dot, in lower case
// (".KMZ" and ".kmz" are one format).

#include <filesystem>
#include <string>

std::string lowerCaseExtension(const std::filesystem::path& file);

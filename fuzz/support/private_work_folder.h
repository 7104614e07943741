#pragma once
// Every harness works in a temporary folder of its own, made the working folder
// on first use: the files a harness writes stay there. The folder is removed when the
// program ends normally. Corpus and artifact paths given to the fuzzer must
// therefore be absolute.

#include <filesystem>
#include <string_view>

const std::filesystem::path& privateWorkFolder();

// Writes `content` to `file` (relative to the work folder), replacing it.
void writeWorkFile(const std::filesystem::path& file, std::string_view content);

#pragma once
// Pattern files read once per process: a file that many links name (a table
// of thousands of rows with one maker's file, the zones of each) is read and
// parsed on its first use and shared afterwards. An entry is kept while the
// file keeps its modification time and size; a file changed on disk is read
// again. A file that is refused is refused again without being read, with the
// same message. At most kMaxCachedPatternFiles files are kept (the one used
// longest ago makes room), about 6 kB each.
//
// Thread-safe: workers computing links at once may ask for the same file; it
// is read by one of them while the others wait for it.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "antenna/msi_pattern.h"

inline constexpr std::size_t kMaxCachedPatternFiles = 256;

// The pattern of `file` as readMsiPatternFile reads it; throws its TavError.
std::shared_ptr<const TMsiPattern> sharedPatternFile(const std::filesystem::path& file);

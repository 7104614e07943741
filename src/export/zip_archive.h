#pragma once
// A zip archive built in memory with libzip (a KMZ is one).

#include <filesystem>
#include <string>
#include <vector>

struct TArchiveEntry {
    std::string name;   // path inside the archive
    std::string bytes;
};

// The archive's bytes, entries in the given order, compressed. `file` is the
// export the archive goes into, named in the TavError thrown when libzip fails.
std::string zipArchive(const std::vector<TArchiveEntry>& entries, const std::filesystem::path& file);

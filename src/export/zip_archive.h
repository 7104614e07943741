#pragma once
// Zip archives with libzip (a KMZ is one): built in memory, or from a file.

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

struct TArchiveEntry {
    std::string name;   // path inside the archive
    std::string bytes;
};

// The archive's bytes, entries in the given order, compressed. `file` is the
// export the archive goes into, named in the TavError thrown when libzip fails.
std::string zipArchive(const std::vector<TArchiveEntry>& entries, const std::filesystem::path& file);

// Writes the archive `archivePath` of one entry `name` holding the bytes of
// the file `source`, compressed as it is read, so a file of any length costs
// little memory. A stop requested ends it with a TavError naming `file`.
void zipFile(const std::filesystem::path& archivePath, const std::filesystem::path& source, const std::string& name,
             const std::filesystem::path& file, std::stop_token stop = {});

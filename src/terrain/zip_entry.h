#pragma once
// Reading one file of a zip archive straight into memory. Nothing is written
// to disk, so any number of readers (threads or processes) may read the same
// archives at once.
//
// The entry is found by its exact name as stored in the archive (a file of the
// same name in a subfolder, or a folder entry, is not it); other entries are
// never read. What reading holds is bounded, so that a small archive cannot
// ask for unbounded memory: only the first `keepBytes` are kept (the rest is
// read, so that its checksum is still checked, but dropped), and an entry of
// more than `maxBytes` refuses the archive, whether it declares that size or
// only shows it while reading. The archive is closed on all paths.
// Throws TavError naming the archive when it cannot be read, lacks the entry,
// is beyond the limit or the entry is damaged.

#include <cstdint>
#include <string>
#include <vector>

struct TZipEntryLimits {
    std::string entryName;       // as named in the archive
    std::uint64_t keepBytes;     // leading bytes returned
    std::uint64_t maxBytes;      // a longer entry refuses the archive
};

// The leading min(keepBytes, entry size) bytes of the entry.
std::vector<unsigned char> readZipEntry(const std::string& archivePath, const TZipEntryLimits& limits);

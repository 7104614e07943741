#pragma once
// Unpacking of one zip archive into a work folder.
//
// Every entry is written below `folder` (created with its parents when
// missing), except entries whose names would lead outside it: absolute names,
// names with a ".." part, and symbolic links, which are skipped. Existing files
// of the same name are replaced, and so is a folder left where a file goes (an
// earlier archive may have held a folder of that name). The archive and every
// file are closed on all paths.
//
// What unpacking writes is bounded, so that a small archive cannot fill the
// disk: the caller's own entry is written only as far as `tileKeepBytes` (the
// rest is read, so that its checksum is still checked, but not written) and may
// hold at most `tileMaxBytes`; all other entries together at most
// `otherMaxBytes`. The sizes are checked as declared in the archive and again
// while reading, and an archive beyond them is refused.
// Throws TavError naming the archive when it cannot be read, is beyond the
// limits, or an entry cannot be unpacked or written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TExtractLimits {
    std::string tileEntry;        // the entry the caller reads, as named in the archive
    std::uint64_t tileKeepBytes;  // leading bytes of it that are written
    std::uint64_t tileMaxBytes;   // a longer tile entry refuses the archive
    std::uint64_t otherMaxBytes;  // all other entries together
};

// Returns the names, as stored in the archive, of the files written.
std::vector<std::string> extractArchive(const std::string& archivePath, const std::filesystem::path& folder,
                                        const TExtractLimits& limits);

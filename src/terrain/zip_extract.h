#pragma once
// Unpacking of one zip archive into a work folder.
//
// Every entry is written below `folder` (created with its parents when
// missing), except entries whose names would lead outside it: absolute names,
// names with a ".." part, and symbolic links, which are skipped. Existing files
// of the same name are replaced. The archive and every file are closed on all
// paths.
// Throws TavError naming the archive when it cannot be read or an entry cannot
// be unpacked or written.

#include <filesystem>
#include <string>
#include <vector>

// Returns the names, as stored in the archive, of the files written.
std::vector<std::string> extractArchive(const std::string& archivePath, const std::filesystem::path& folder);

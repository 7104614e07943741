#pragma once
// Writing one tile archive of a GeoData folder so that a stop or a failure
// never leaves half a tile: the archive is written beside its place under a
// temporary name (".part" appended) and renamed into place when complete.

#include <cstdint>
#include <span>
#include <string>

// archivePath: ".../SRTM3/N55E037.hgt.zip"; the archive holds entryName at its
// root. Throws TavError naming the archive when it cannot be written; the
// temporary file is then removed and whatever was at archivePath is untouched.
void writeTileArchive(const std::string& archivePath, const std::string& entryName,
                      std::span<const std::uint8_t> contents);

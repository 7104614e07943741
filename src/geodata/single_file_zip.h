#pragma once
// Writes a zip archive holding one file at its root. The entry's time stamp is
// fixed, so the same contents always give the same archive bytes.
// Throws TavError naming the archive when it cannot be written.

#include <cstdint>
#include <span>
#include <string>

void writeSingleFileZip(const std::string& archivePath, const std::string& entryName,
                        std::span<const std::uint8_t> contents);

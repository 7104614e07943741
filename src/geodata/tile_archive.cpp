/*
 * Writes the archive under a temporary name, then renames it to the final one. Both names share a
 * folder, so the rename needs no copying between file systems.
 */
#include "geodata/tile_archive.h"

#include <filesystem>

#include "base/tav_error.h"
#include "geodata/single_file_zip.h"

void writeTileArchive(const std::string& archivePath, const std::string& entryName,
                      std::span<const std::uint8_t> contents) {
    const std::string partPath = archivePath + ".part";
    try {
        writeSingleFileZip(partPath, entryName, contents);
        std::filesystem::rename(partPath, archivePath);
    } catch (const std::filesystem::filesystem_error& error) {
        // With an error_code a failed removal does not throw and replace the error being reported.
        std::error_code ignored;
        std::filesystem::remove(partPath, ignored);
        throw TavError("Не удалось переименовать " + partPath + " в " + archivePath + ": " + error.code().message() + ".");
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partPath, ignored);
        throw;
    }
}

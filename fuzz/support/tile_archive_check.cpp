/*
 * Puts arbitrary bytes where a tile reader expects its archive, runs the reader, and then looks
 * for files it left in the working folder. The check runs after a refusal as well as after a
 * successful read.
 */
#include "tile_archive_check.h"

#include <filesystem>

#include "base/tav_error.h"
#include "fuzz_property.h"
#include "private_work_folder.h"

void checkTileArchive(std::string_view archiveBytes, const std::string& archive, const std::string& entry,
                      const std::function<void()>& readTile)
{
    const std::filesystem::path archivePath = kFuzzGeoDataPath + archive;
    // The paths here are relative, so the working folder has to be the private one before any
    // directory is created.
    privateWorkFolder();
    std::filesystem::create_directories(archivePath.parent_path());
    writeWorkFile(archivePath, archiveBytes);
    try {
        readTile();
    } catch (const TavError&) {
    }
    std::error_code ignored;
    // symlink_status does not follow links, so even a dangling link left under either name counts
    // as a file.
    requireProperty(!std::filesystem::exists(std::filesystem::symlink_status(entry, ignored)) &&
                        !std::filesystem::exists(std::filesystem::symlink_status("tmp", ignored)),
                    "reading the tile file " + entry + " wrote into the working folder");
}

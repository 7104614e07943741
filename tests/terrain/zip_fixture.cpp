/*
 * Builds the archives, tile bytes and temporary folders that the terrain tests read. The byte
 * makers turn a function of row and column into file contents, writeZip packs such contents, and
 * TTempGeoData places the archives where a GeoData folder keeps them. Failures to write an archive
 * are thrown as std::runtime_error.
 */
#include "terrain/zip_fixture.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <stdexcept>

void writeZip(const std::filesystem::path& zipPath, const std::vector<TZipEntryFile>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops an existing archive's entries, so a test can write the same path again.
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot create " + zipPath.string());
    for (const TZipEntryFile& entry : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
        // entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The archive owns the source only after a successful add; on failure it has to be freed
        // here.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + entry.name);
        }
        // Unix keeps the file mode in the upper 16 bits of the attributes: S_IFLNK | 0777 is
        // 0xA1FF, stored as 0xA1FF0000.
        if (entry.symbolicLink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + zipPath.string());
    }
}

std::string terrainFileBytes(const std::function<std::int16_t(int row, int col)>& height) {
    std::string bytes;
    bytes.reserve(1201 * 1201 * 2);
    for (int row = 0; row < 1201; ++row)
        for (int col = 0; col < 1201; ++col) {
            // Unsigned, so that the shift works on the bit pattern: -32768 becomes 80 00, and 1200
            // becomes 04 B0.
            const auto value = static_cast<std::uint16_t>(height(row, col));
            bytes += static_cast<char>(value >> 8);
            bytes += static_cast<char>(value & 0xff);
        }
    return bytes;
}

std::string coverFileBytes(int res, const std::function<std::uint8_t(int row, int col)>& code) {
    std::string bytes;
    // Both bounds are inclusive: res 2 gives 3 x 3 = 9 bytes.
    for (int row = 0; row <= res; ++row)
        for (int col = 0; col <= res; ++col) bytes += static_cast<char>(code(row, col));
    return bytes;
}

TTempFolder::TTempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, the counter separates folders
    // within one.
    path_ = std::filesystem::temp_directory_path() /
            ("tav_terrain_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

TTempGeoData::TTempGeoData() {
    // zip_open creates a file but not its folders, so they must exist before a tile is added.
    std::filesystem::create_directories(folder_.path() / "SRTM3");
    std::filesystem::create_directories(folder_.path() / "LCV");
}

std::filesystem::path TTempGeoData::terrainArchive(const std::string& name) const {
    return folder_.path() / "SRTM3" / (name + ".hgt.zip");
}

std::filesystem::path TTempGeoData::coverArchive(const std::string& name) const {
    return folder_.path() / "LCV" / (name + ".lcv.zip");
}

void TTempGeoData::addTerrainTile(const std::string& name, const std::string& fileBytes) const {
    writeZip(terrainArchive(name), {{name + ".hgt", fileBytes}});
}

void TTempGeoData::addCoverTile(const std::string& name, const std::string& fileBytes) const {
    writeZip(coverArchive(name), {{name + ".lcv", fileBytes}});
}

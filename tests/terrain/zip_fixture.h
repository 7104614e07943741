#pragma once
// Small zip archives and GeoData folders that the terrain tests write for
// themselves, each in a temporary folder of its own that goes with the fixture.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct TZipEntryFile {
    std::string name;
    std::string data;
    bool symbolicLink = false;  // data is then the link target
};

void writeZip(const std::filesystem::path& zipPath, const std::vector<TZipEntryFile>& entries);

// The bytes of a 1201 x 1201 terrain file (big-endian), height(row, col)
// with row 0 at the north edge.
std::string terrainFileBytes(const std::function<std::int16_t(int row, int col)>& height);

// The bytes of a square land-cover file of side res + 1.
std::string coverFileBytes(int res, const std::function<std::uint8_t(int row, int col)>& code);

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A GeoData folder with SRTM3/ and LCV/ inside a temporary folder.
class TTempGeoData {
public:
    TTempGeoData();
    std::string geoDataPath() const { return folder_.path().string() + "/"; }
    void addTerrainTile(const std::string& name, const std::string& fileBytes) const;
    void addCoverTile(const std::string& name, const std::string& fileBytes) const;
    std::filesystem::path terrainArchive(const std::string& name) const;
    std::filesystem::path coverArchive(const std::string& name) const;

private:
    TTempFolder folder_;
};

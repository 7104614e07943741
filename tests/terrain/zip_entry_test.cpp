#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/tav_error.h"
#include "terrain/tiles.h"
#include "terrain/zip_entry.h"
#include "terrain/zip_fixture.h"

namespace fs = std::filesystem;

namespace {

// A file outside the work folder that an archive must not create or change.
class TOutsideFile {
public:
    explicit TOutsideFile(fs::path path) : path_(std::move(path)), existedBefore_(fs::exists(path_)) {
        if (existedBefore_) timeBefore_ = fs::last_write_time(path_);
    }
    bool untouched() const {
        if (!existedBefore_) return !fs::exists(fs::symlink_status(path_));
        return fs::last_write_time(path_) == timeBefore_;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool existedBefore_;
    fs::file_time_type timeBefore_{};
};

std::string failureMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const TavError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no TavError";
    return {};
}

// Rewrites the uncompressed size that the archive declares for its entries
// (local headers and central directory) to `declared`, as a forged archive does.
void forgeDeclaredSizes(const fs::path& zipPath, std::uint32_t declared) {
    std::string bytes;
    {
        std::ifstream in(zipPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto patch = [&](const std::string& signature, std::size_t sizeOffset) {
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            for (std::size_t k = 0; k < 4; ++k) bytes[at + sizeOffset + k] = static_cast<char>(declared >> (8 * k));
    };
    patch(std::string("PK\x03\x04", 4), 22);
    patch(std::string("PK\x01\x02", 4), 24);
    std::ofstream(zipPath, std::ios::binary | std::ios::trunc) << bytes;
}

// Nothing in an archive leads a reader to write a file: hostile entry names
// and links are never even read, and the working folder stays as it was.
TEST(ZipEntry, ArchivesWriteNothingAnywhere) {
    const TTempGeoData geo;
    const TTempFolder linkTarget;
    const TOutsideFile escape(fs::current_path() / "escape.hgt");
    const TOutsideFile absolute("/tmp/abs.hgt");
    const TOutsideFile throughLink(linkTarget.path() / "through.hgt");
    const std::string tile = terrainFileBytes([](int row, int) { return static_cast<std::int16_t>(row); });
    writeZip(geo.terrainArchive("N00E000"), {
                                                {"../escape.hgt", "outside"},
                                                {"/tmp/abs.hgt", "outside"},
                                                {"link", linkTarget.path().string(), true},
                                                {"link/through.hgt", "outside"},
                                                {"N00E000.hgt", tile},
                                                {"readme.txt", "SRTM3"},
                                            });
    const auto before = std::distance(fs::directory_iterator(fs::current_path()), fs::directory_iterator{});

    const TTerrainTile loaded = loadTerrainTile(geo.geoDataPath(), "N00E000");

    EXPECT_EQ(loaded(0, 0), 0);
    EXPECT_EQ(loaded(1200, 0), 1200);
    EXPECT_TRUE(escape.untouched());
    EXPECT_TRUE(absolute.untouched());
    EXPECT_TRUE(throughLink.untouched());
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::current_path()), fs::directory_iterator{}), before);
    EXPECT_FALSE(fs::exists("tmp"));
}

// Only the entry of exactly the tile's name is the tile: not one that would
// lead outside a folder, not a folder of that name, not one in a subfolder.
TEST(ZipEntry, OnlyTheEntryOfTheExactNameIsTheTile) {
    const TTempGeoData geo;
    const std::string tile = terrainFileBytes([](int row, int) { return static_cast<std::int16_t>(row); });
    for (const std::vector<TZipEntryFile>& bad : std::vector<std::vector<TZipEntryFile>>{
             {{"../N57E011.hgt", "outside"}}, {{"N57E011.hgt/", ""}}, {{"N57E011.hgt/inside.txt", "x"}}}) {
        writeZip(geo.terrainArchive("N57E011"), bad);
        const std::string message = failureMessage([&] { loadTerrainTile(geo.geoDataPath(), "N57E011"); });
        EXPECT_NE(message.find("нет файла N57E011.hgt"), std::string::npos) << message;
        writeZip(geo.terrainArchive("N57E011"), {{"N57E011.hgt", tile}});
        EXPECT_EQ(loadTerrainTile(geo.geoDataPath(), "N57E011")(1200, 0), 1200);
    }
}

// Regression: a 4.3 MB archive unpacked to 4 GiB before any size was checked.
TEST(ZipEntry, HoldsOnlyWhatTheLimitsAllow) {
    const TTempFolder archives;
    const TZipEntryLimits limits{"tile.bin", 100, 1000};
    const std::string zip = (archives.path() / "a.zip").string();

    // The entry is kept only as far as the reader needs; its tail is read, not kept.
    writeZip(zip, {{"tile.bin", std::string(900, 't')}, {"readme.txt", std::string(5000, 'r')}});
    EXPECT_EQ(readZipEntry(zip, limits), std::vector<unsigned char>(100, 't'));
    writeZip(zip, {{"tile.bin", "short"}});
    EXPECT_EQ(readZipEntry(zip, limits).size(), 5u);

    struct TCase {
        const char* what;
        std::vector<TZipEntryFile> entries;
        std::uint32_t declared;  // the size the archive declares for its entries; 0: the true one
    };
    constexpr std::uint32_t kGigabytes = 0xF0000000;
    const std::vector<TCase> cases = {
        {"tile entry too long", {{"tile.bin", std::string(1001, 0)}}, 0},
        {"tile entry longer than declared", {{"tile.bin", std::string(5000, 0)}}, 10},
        {"tile entry declaring gigabytes", {{"tile.bin", std::string(50, 0)}}, kGigabytes},
    };
    for (const TCase& c : cases) {
        writeZip(zip, c.entries);
        if (c.declared != 0) forgeDeclaredSizes(zip, c.declared);
        const std::string message = failureMessage([&] { readZipEntry(zip, limits); });
        EXPECT_NE(message.find(zip), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("tile.bin"), std::string::npos) << c.what << ": " << message;
    }
}

}  // namespace

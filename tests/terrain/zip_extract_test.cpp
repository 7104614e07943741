#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/tav_error.h"
#include "terrain/tiles.h"
#include "terrain/zip_extract.h"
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

TEST(ZipExtract, EntriesLeadingOutsideTheWorkFolderAreNotWritten) {
    const TTempGeoData geo;
    const TTempFolder linkTarget;
    const TOutsideFile escape(fs::current_path() / "escape.hgt");
    const TOutsideFile escapeDeeper(fs::current_path() / "escape2.hgt");
    const TOutsideFile absolute("/tmp/abs.hgt");
    const TOutsideFile throughLink(linkTarget.path() / "through.hgt");
    const std::string tile = terrainFileBytes([](int row, int) { return static_cast<std::int16_t>(row); });
    writeZip(geo.terrainArchive("N00E000"), {
                                                {"../escape.hgt", "outside"},
                                                {"/tmp/abs.hgt", "outside"},
                                                {"sub/../../escape2.hgt", "outside"},
                                                {"..\\escape3.hgt", "outside"},
                                                {"link", linkTarget.path().string(), true},
                                                {"link/through.hgt", "outside"},
                                                {"N00E000.hgt", tile},
                                            });

    const TTerrainTile loaded = loadTerrainTile(geo.geoDataPath(), "N00E000");

    EXPECT_EQ(loaded(0, 0), 0);
    EXPECT_EQ(loaded(1200, 0), 1200);
    EXPECT_TRUE(escape.untouched());
    EXPECT_TRUE(escapeDeeper.untouched());
    EXPECT_TRUE(absolute.untouched());
    EXPECT_TRUE(throughLink.untouched());
    EXPECT_FALSE(fs::exists(fs::current_path() / "escape3.hgt"));
    EXPECT_FALSE(fs::is_symlink("tmp/link"));
    EXPECT_TRUE(fs::is_regular_file("tmp/link/through.hgt"));  // a plain folder inside the work folder
    fs::remove_all("tmp/link");
}

TEST(ZipExtract, TileEntryNamedOutsideTheWorkFolderIsMissing) {
    const TTempGeoData geo;
    const TOutsideFile escape(fs::current_path() / "N09E009.hgt");
    writeZip(geo.terrainArchive("N09E009"), {{"../N09E009.hgt", "outside"}});
    EXPECT_THROW(loadTerrainTile(geo.geoDataPath(), "N09E009"), TavError);
    EXPECT_TRUE(escape.untouched());
}

TEST(ZipExtract, CreatesTheWorkFolderAndItsSubfolders) {
    const TTempFolder work;
    const TTempFolder archives;
    writeZip(archives.path() / "a.zip", {{"dir/", ""}, {"deep/er/file.txt", "text"}, {"top.txt", "top"}});
    const std::vector<std::string> written = extractArchive((archives.path() / "a.zip").string(), work.path() / "tmp");
    EXPECT_EQ(written, (std::vector<std::string>{"deep/er/file.txt", "top.txt"}));
    EXPECT_TRUE(fs::is_directory(work.path() / "tmp/dir"));
    std::ifstream file(work.path() / "tmp/deep/er/file.txt");
    std::string text;
    file >> text;
    EXPECT_EQ(text, "text");
}

}  // namespace

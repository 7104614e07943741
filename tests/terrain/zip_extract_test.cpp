/*
 * Checks what unpacking a zip archive leaves on disk, both through extractArchive directly and
 * through loadTerrainTile, which unpacks into tmp under the current folder. The tests write
 * archives with the zip fixture, some with entry names that lead outside, a link, too much data or
 * altered declared sizes, then look at the files written and at the error text. The tests that
 * load tiles share that one tmp folder, so what one of them leaves there can be seen by the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/tav_error.h"
#include "terrain/tiles.h"
#include "terrain/zip_extract.h"
#include "terrain/zip_fixture.h"

namespace fs = std::filesystem;

namespace {

// A file outside the work folder that an archive must not create or change.
class TOutsideFile {
public:
    // The parameter has already been moved from when the existence check runs, so the check must
    // use the member path_, and path_ must stay declared before existedBefore_.
    explicit TOutsideFile(fs::path path) : path_(std::move(path)), existedBefore_(fs::exists(path_)) {
        if (existedBefore_) timeBefore_ = fs::last_write_time(path_);
    }
    bool untouched() const {
        // symlink_status does not follow links, so even a link to nowhere created at this path
        // counts as a change; exists on the plain path would miss it.
        if (!existedBefore_) return !fs::exists(fs::symlink_status(path_));
        return fs::last_write_time(path_) == timeBefore_;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool existedBefore_;
    // Set only when the file existed at construction; untouched reads it only in that case.
    fs::file_time_type timeBefore_{};
};

// 1 MiB for each limit, far above the few bytes unpacked with it, so no size check interferes.
const TExtractLimits kGenerous{"tile.bin", 1 << 20, 1 << 20, 1 << 20};

// Returns the text of the TavError that the action throws. Other exceptions pass through to the
// test framework. If nothing is thrown, the test is marked failed but goes on with an empty
// message.
std::string failureMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const TavError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no TavError";
    return {};
}

// The error_code overload does not throw; a path whose size cannot be read, such as a missing
// file, counts as 0 and can be added to a sum.
std::uintmax_t sizeOrZero(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// Rewrites the uncompressed size that the archive declares for its entries
// (local headers and central directory) to `declared`, as a forged archive does.
void forgeDeclaredSizes(const fs::path& zipPath, std::uint32_t declared) {
    std::string bytes;
    {
        // The inner block closes the input stream before the same file is truncated and rewritten
        // below.
        std::ifstream in(zipPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto patch = [&](const std::string& signature, std::size_t sizeOffset) {
        // Overwrites four bytes, lowest first, after every occurrence of the signature: 0xF0000000
        // becomes 00 00 00 F0. The data itself is left alone, so the declared and real sizes
        // disagree.
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4))
            for (std::size_t k = 0; k < 4; ++k) bytes[at + sizeOffset + k] = static_cast<char>(declared >> (8 * k));
    };
    // The uncompressed size stands 22 bytes into a local header and 24 bytes into a central
    // directory record, so both copies are changed alike.
    patch(std::string("PK\x03\x04", 4), 22);
    patch(std::string("PK\x01\x02", 4), 24);
    std::ofstream(zipPath, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ZipExtract, EntriesLeadingOutsideTheWorkFolderAreNotWritten) {
    const TTempGeoData geo;
    const TTempFolder linkTarget;
    const TOutsideFile escape(fs::current_path() / "escape.hgt");
    const TOutsideFile escapeDeeper(fs::current_path() / "escape2.hgt");
    const TOutsideFile absolute("/tmp/abs.hgt");
    const TOutsideFile throughLink(linkTarget.path() / "through.hgt");
    const std::string tile = terrainFileBytes([](int row, int) { return static_cast<std::int16_t>(row); });
    // The tile comes last, so the load can succeed only if the entries before it are passed over
    // or put inside tmp without stopping the unpacking.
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

    // The heights equal their row numbers, so these two corners show that the real tile was read,
    // first row to last.
    EXPECT_EQ(loaded(0, 0), 0);
    EXPECT_EQ(loaded(1200, 0), 1200);
    EXPECT_TRUE(escape.untouched());
    EXPECT_TRUE(escapeDeeper.untouched());
    EXPECT_TRUE(absolute.untouched());
    EXPECT_TRUE(throughLink.untouched());
    EXPECT_FALSE(fs::exists(fs::current_path() / "escape3.hgt"));
    EXPECT_FALSE(fs::is_symlink("tmp/link"));
    EXPECT_TRUE(fs::is_regular_file("tmp/link/through.hgt"));  // a plain folder inside the work folder
    // Clears the folder out of the shared tmp, so that later tests in this process do not meet it.
    fs::remove_all("tmp/link");
}

TEST(ZipExtract, TileEntryNamedOutsideTheWorkFolderIsMissing) {
    const TTempGeoData geo;
    const TOutsideFile escape(fs::current_path() / "N09E009.hgt");
    writeZip(geo.terrainArchive("N09E009"), {{"../N09E009.hgt", "outside"}});
    // An entry that differs from the tile's name only by a leading ../ must not be taken for the
    // tile.
    EXPECT_THROW(loadTerrainTile(geo.geoDataPath(), "N09E009"), TavError);
    EXPECT_TRUE(escape.untouched());
}

TEST(ZipExtract, CreatesTheWorkFolderAndItsSubfolders) {
    const TTempFolder work;
    const TTempFolder archives;
    writeZip(archives.path() / "a.zip", {{"dir/", ""}, {"deep/er/file.txt", "text"}, {"top.txt", "top"}});
    // The target folder does not exist yet, so extractArchive has to create it along with the
    // subfolders.
    const std::vector<std::string> written =
        extractArchive((archives.path() / "a.zip").string(), work.path() / "tmp", kGenerous);
    // The result lists files in archive order; the folder entry dir/ is created but not listed.
    EXPECT_EQ(written, (std::vector<std::string>{"deep/er/file.txt", "top.txt"}));
    EXPECT_TRUE(fs::is_directory(work.path() / "tmp/dir"));
    std::ifstream file(work.path() / "tmp/deep/er/file.txt");
    std::string text;
    file >> text;
    EXPECT_EQ(text, "text");
}

// Regression: a 4.3 MB archive unpacked to 4 GiB before any size was checked.
TEST(ZipExtract, WritesOnlyWhatTheLimitsAllow) {
    const TTempFolder work;
    const TTempFolder archives;
    const fs::path tmp = work.path() / "tmp";
    // In order: bytes of tile.bin to keep, the longest tile.bin accepted, and the most that all
    // other entries may hold together.
    const TExtractLimits limits{"tile.bin", 100, 1000, 300};
    const std::string zip = (archives.path() / "a.zip").string();

    // The tile entry is written only as far as the reader needs; its tail is read, not written.
    writeZip(zip, {{"tile.bin", std::string(900, 't')}, {"readme.txt", std::string(300, 'r')}});
    // 900 bytes lie between 100 and 1000, so the tile entry is cut to 100 rather than refused;
    // readme.txt meets its limit of 300 exactly and is accepted.
    EXPECT_EQ(extractArchive(zip, tmp, limits), (std::vector<std::string>{"tile.bin", "readme.txt"}));
    EXPECT_EQ(sizeOrZero(tmp / "tile.bin"), 100u);
    EXPECT_EQ(sizeOrZero(tmp / "readme.txt"), 300u);

    struct TCase {
        const char* what;
        std::vector<TZipEntryFile> entries;
        std::uint32_t declared;  // the size the archive declares for its entries; 0: the true one
        const char* messagePart;
    };
    constexpr std::uint32_t kGigabytes = 0xF0000000;
    // Each case oversteps one rule: 1001 is one byte over 1000, and 200 + 101 = 301 is one over
    // 300. The others declare 10 bytes for 5000, or gigabytes for 50.
    const std::vector<TCase> cases = {
        {"tile entry too long", {{"tile.bin", std::string(1001, 0)}}, 0, "tile.bin в нём больше 1000 байт"},
        {"other entries too long together",
         {{"a.txt", std::string(200, 0)}, {"b.txt", std::string(101, 0)}}, 0, "вместе больше 300 байт"},
        {"tile entry longer than declared", {{"tile.bin", std::string(5000, 0)}}, 10, "tile.bin"},
        {"other entry longer than declared", {{"c.txt", std::string(5000, 0)}}, 10, "c.txt"},
        {"tile entry declaring gigabytes", {{"tile.bin", std::string(50, 0)}}, kGigabytes, "tile.bin в нём больше"},
        {"other entry declaring gigabytes", {{"d.txt", std::string(50, 0)}}, kGigabytes, "с файлом d.txt"},
    };
    for (const TCase& c : cases) {
        // Starts each case with no folder, so the sum below counts only what this archive wrote.
        fs::remove_all(tmp);
        writeZip(zip, c.entries);
        if (c.declared != 0) forgeDeclaredSizes(zip, c.declared);
        const std::string message = failureMessage([&] { extractArchive(zip, tmp, limits); });
        EXPECT_NE(message.find(zip), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.what << ": " << message;
        std::uintmax_t written = 0;
        // Iterating throws if tmp does not exist, so extractArchive must create the folder even
        // when it then refuses the archive.
        for (const auto& entry : fs::recursive_directory_iterator(tmp)) written += sizeOrZero(entry.path());
        // Bytes written before the refusal may remain, but never more than the limit for the other
        // entries.
        EXPECT_LE(written, 300u) << c.what;
    }
}

// Regression: an archive holding a folder named like the tile left that folder
// in the work folder, and every later load of the tile failed.
TEST(ZipExtract, FolderLeftByABadArchiveDoesNotBreakTheNextOne) {
    const TTempGeoData geo;
    const std::string tile = terrainFileBytes([](int row, int) { return static_cast<std::int16_t>(row); });
    for (const std::vector<TZipEntryFile>& bad : std::vector<std::vector<TZipEntryFile>>{
             {{"N57E011.hgt/", ""}}, {{"N57E011.hgt/inside.txt", "x"}}}) {
        writeZip(geo.terrainArchive("N57E011"), bad);
        EXPECT_THROW(loadTerrainTile(geo.geoDataPath(), "N57E011"), TavError);
        // The good archive replaces the bad one at the same path, so this load meets whatever the
        // failed one left in tmp.
        writeZip(geo.terrainArchive("N57E011"), {{"N57E011.hgt", tile}});
        EXPECT_EQ(loadTerrainTile(geo.geoDataPath(), "N57E011")(1200, 0), 1200);
        // Nothing of the tile's name stays in tmp after a successful load either.
        EXPECT_FALSE(fs::exists("tmp/N57E011.hgt"));
    }
}

}  // namespace

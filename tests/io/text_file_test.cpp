#include "io/text_file.h"

#include "base/tav_error.h"
#include "io_test_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Lowers the largest file size this process may write, so that writing fails the
// way a full disk makes it fail (also for root, whom permissions do not stop).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(ReplaceFileContent, CreatesAndReplaces)
{
    TTestFolder folder("replace");
    const auto file = folder / "a.txt";
    replaceFileContent(file, "first\n");
    EXPECT_EQ(readWholeFile(file), "first\n");
    replaceFileContent(file, "second\n");
    EXPECT_EQ(readWholeFile(file), "second\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Regression: a failed save used to truncate the file it was replacing.
TEST(ReplaceFileContent, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    TTestFolder folder("replace_fails");
    const auto file = folder / "tav.cfg";
    const std::string old = "old content\n";
    writeWholeFile(file, old);

    const std::string large(64 * 1024, 'x');
    {
        TFileSizeLimit limit(1024);
        EXPECT_THROW(replaceFileContent(file, large), TavError);
    }
    EXPECT_EQ(readWholeFile(file), old);
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(ReplaceFileContent, KeepsPermissionsAndFollowsSymbolicLinks)
{
    TTestFolder folder("replace_link");
    const auto file = folder / "real.cfg";
    writeWholeFile(file, "old\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(file, folder / "link.cfg");

    replaceFileContent(folder / "link.cfg", "new\n");
    EXPECT_TRUE(fs::is_symlink(folder / "link.cfg"));
    EXPECT_EQ(readWholeFile(file), "new\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Regression: a file of mode 444 in a writable folder was replaced, because
// rename does not look at the file's own permission.
TEST(ReplaceFileContent, RefusesAFileProtectedFromWriting)
{
    TTestFolder folder("replace_read_only");
    const auto file = folder / "link.dat";
    writeWholeFile(file, "kept\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        replaceFileContent(file, "new\n");
        ADD_FAILURE() << "a protected file was replaced";
    } catch (const TavError& error) {
        EXPECT_NE(std::string(error.what()).find("защищён от записи"), std::string::npos) << error.what();
    }
    EXPECT_EQ(readWholeFile(file), "kept\n");
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Regression: a symbolic link planted where a fixed temporary name would be
// must not be followed; the file it points at stays as it was.
TEST(ReplaceFileContent, IgnoresLinksPlantedBesideTheTarget)
{
    TTestFolder folder("replace_planted");
    const auto victim = folder / "victim.txt";
    writeWholeFile(victim, "victim\n");
    const auto file = folder / "zones.csv";
    for (const char* planted : {"zones.csv.tmp", ".zones.csv.tmp", "zones.csv~"})
        fs::create_symlink(victim, folder / planted);
    replaceFileContent(file, "zones\n");
    EXPECT_EQ(readWholeFile(file), "zones\n");
    EXPECT_EQ(readWholeFile(victim), "victim\n");
    EXPECT_EQ(folder.entryCount(), 5u);
}

TEST(ReplaceFileContent, CreatesMissingFoldersOnlyWhenAsked)
{
    TTestFolder folder("replace_folders");
    const auto file = folder / "x/y/z.dat";
    EXPECT_THROW(replaceFileContent(file, "a"), TavError);
    replaceFileContent(file, "a", TMissingFolders::create);
    EXPECT_EQ(readWholeFile(file), "a");
}

TEST(OpenForReading, OnlyRegularReadableFiles)
{
    TTestFolder folder("open");
    writeWholeFile(folder / "f", "x");
    EXPECT_TRUE(openForReading(folder / "f"));
    EXPECT_FALSE(openForReading(folder / "missing"));
    EXPECT_FALSE(openForReading(folder.path()));
}

} // namespace

// Pattern files read once per process: a file named by many links is read on
// its first use, a file changed on disk is read again, and workers asking at
// once share one reading.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "antenna/pattern_file_cache.h"
#include "base/tav_error.h"

namespace {

namespace fs = std::filesystem;

// A pattern with `db` everywhere off boresight, always the same size for
// one-digit values.
void writeFlatPattern(const fs::path& file, int db)
{
    std::ofstream out(file, std::ios::binary);
    out << "NAME FLAT\nHORIZONTAL 360\n";
    for (int deg = 0; deg < 360; ++deg)
        out << deg << ' ' << (deg == 0 ? 0 : db) << '\n';
    out << "VERTICAL 360\n";
    for (int deg = 0; deg < 360; ++deg)
        out << deg << " 0\n";
}

fs::path ownFile(const std::string& name) { return fs::absolute(name + "_" + std::to_string(getpid()) + ".msi"); }

// Regression: a pattern named by 3,000 rows was read and parsed for every link.
TEST(PatternFileCache, FileIsReadOnceWhileItKeepsItsTimeAndSize)
{
    const fs::path file = ownFile("cached");
    writeFlatPattern(file, 3);
    const auto first = sharedPatternFile(file);
    EXPECT_EQ(first->cuts.horizontalDb[90], 3);
    // Same size and time, other content: the reading is kept, not repeated.
    const auto time = fs::last_write_time(file);
    writeFlatPattern(file, 7);
    fs::last_write_time(file, time);
    EXPECT_EQ(sharedPatternFile(file), first);
    // A new time: the file is read again.
    fs::last_write_time(file, time + std::chrono::seconds(2));
    EXPECT_EQ(sharedPatternFile(file)->cuts.horizontalDb[90], 7);
    fs::remove(file);
}

TEST(PatternFileCache, RefusedAndMissingFilesAreRefusedEveryTime)
{
    const fs::path file = ownFile("broken");
    std::ofstream(file) << "NAME X\nHORIZONTAL 360\n0 1e308\n";
    for (int k = 0; k < 2; ++k) {
        try {
            sharedPatternFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const TavError& e) {
            EXPECT_NE(std::string(e.what()).find("строка 3: ослабление 1e+308 дБ"), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
    EXPECT_THROW(sharedPatternFile(file), TavError);
}

TEST(PatternFileCache, WorkersAskingAtOnceShareOneReading)
{
    const fs::path file = ownFile("shared");
    writeFlatPattern(file, 5);
    std::vector<std::shared_ptr<const TMsiPattern>> seen(8);
    std::vector<std::thread> workers;
    for (std::size_t k = 0; k < seen.size(); ++k)
        workers.emplace_back([&, k] { seen[k] = sharedPatternFile(file); });
    for (std::thread& worker : workers)
        worker.join();
    for (const auto& pattern : seen)
        EXPECT_EQ(pattern, seen.front());
    EXPECT_EQ(seen.front()->cuts.horizontalDb[180], 5);
    fs::remove(file);
}

TEST(PatternFileCache, KeepsABoundedNumberOfFiles)
{
    const fs::path first = ownFile("bounded_0");
    writeFlatPattern(first, 1);
    const auto kept = sharedPatternFile(first);
    for (std::size_t k = 1; k <= kMaxCachedPatternFiles; ++k) {
        const fs::path other = ownFile("bounded_" + std::to_string(k));
        writeFlatPattern(other, 2);
        sharedPatternFile(other);
        fs::remove(other);
    }
    // The first file was used longest ago: it made room and is read afresh.
    EXPECT_NE(sharedPatternFile(first), kept);
    fs::remove(first);
}

} // namespace

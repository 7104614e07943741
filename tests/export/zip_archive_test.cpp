// The archives of KMZ exports: each entry carries the time the file was
// written, not the zero date (shown as 1980) of an entry without one.

#include "export/zip_archive.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include <zip.h>

namespace {

struct TZipClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

TEST(ZipArchive, EntriesCarryTheTimeTheyWereWritten)
{
    const std::time_t before = std::time(nullptr);
    const std::string bytes = zipArchive({{"doc.kml", "<kml/>"}, {"files/zone.png", std::string(100, 'x')}}, "t.kmz");
    const std::time_t after = std::time(nullptr);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    ASSERT_NE(source, nullptr);
    const std::unique_ptr<zip_t, TZipClose> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive.get(), 0), 2);
    for (zip_uint64_t k = 0; k < 2; ++k) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive.get(), k, 0, &stat), 0);
        ASSERT_TRUE(stat.valid & ZIP_STAT_MTIME);
        // DOS times have a resolution of two seconds.
        EXPECT_GE(stat.mtime, before - 2) << stat.name;
        EXPECT_LE(stat.mtime, after + 2) << stat.name;
    }
}

}  // namespace

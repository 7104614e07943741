/*
 * Writes one in-memory buffer as a zip archive with a single entry, replacing an archive already
 * at that path. libzip does its writing in zip_close, so the buffer must stay valid until then,
 * and each failure before it discards the archive and throws TavError.
 */
#include "geodata/single_file_zip.h"

#include <zip.h>

#include <memory>

#include "base/tav_error.h"

namespace {

// 2000-01-01 00:00 in the DOS form stored in zip headers.
constexpr zip_uint16_t kDosDate = (20 << 9) | (1 << 5) | 1;
// A fixed time stamp keeps the time of the run out of the archive, so equal contents do not differ
// by date.
constexpr zip_uint16_t kDosTime = 0;

struct TArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The message is copied into a string before the throw, so it outlives the archive it came from.
[[noreturn]] void fail(const std::string& archivePath, const std::string& what)
{
    throw TavError("Не удалось записать архив " + archivePath + ": " + what + ".");
}

}  // namespace

void writeSingleFileZip(const std::string& archivePath, const std::string& entryName,
                        std::span<const std::uint8_t> contents)
{
    int error = 0;
    std::unique_ptr<zip_t, TArchiveDiscard> archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_error_t details;
        // With no archive to ask, the text has to be made from the bare error code.
        zip_error_init_with_code(&details, error);
        const std::string message = zip_error_strerror(&details);
        zip_error_fini(&details);
        fail(archivePath, message);
    }
    // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it.
    zip_source_t* source = zip_source_buffer(archive.get(), contents.data(), contents.size(), 0);
    if (!source)
        fail(archivePath, zip_strerror(archive.get()));
    const zip_int64_t index = zip_file_add(archive.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when adding succeeds.
        zip_source_free(source);
        fail(archivePath, zip_strerror(archive.get()));
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, 6) < 0
        || zip_file_set_dostime(archive.get(), entry, kDosTime, kDosDate, 0) < 0)
        fail(archivePath, zip_strerror(archive.get()));
    // zip_close writes the archive and frees it; on failure it is still ours to discard.
    if (zip_close(archive.get()) < 0)
        fail(archivePath, zip_strerror(archive.get()));
    // Without this the deleter would discard an archive that zip_close has already freed.
    archive.release();
}

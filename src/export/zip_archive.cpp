/*
 * Builds zip archives with libzip in two ways: from byte strings into a memory source that is read
 * back, or from a file on disk straight into an archive file. In both, adding an entry just
 * registers its data, and zip_close does the reading, compressing and writing. Owning pointers
 * discard an unfinished archive on failure and must release it after a successful close.
 */
#include "export/zip_archive.h"

#include <ctime>
#include <memory>

#include <zip.h>

#include "base/tav_error.h"
#include "export/export_failure.h"

namespace {

struct TZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// Drops the archive without writing its changes, which is the right end for one that was never
// closed successfully.
struct TZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TZipSource = std::unique_ptr<zip_source_t, TZipSourceFree>;

// An empty in-memory source that outlives the archive written into it.
TZipSource memorySource(const std::filesystem::path& file)
{
    zip_error_t error;
    zip_error_init(&error);
    TZipSource source(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!source)
        throwExportFailure(file, "не удалось создать архив в памяти");
    // The archive takes over one reference to the source and frees it on closing. This extra
    // reference keeps the source alive so that its bytes can be read afterwards.
    zip_source_keep(source.get());
    return source;
}

// Each entry carries the time the archive is made (a buffer source has none of
// its own, which readers show as 1980).
void addEntries(zip_t* archive, const std::vector<TArchiveEntry>& entries, const std::filesystem::path& file)
{
    const std::time_t now = std::time(nullptr);
    for (const TArchiveEntry& entry : entries) {
        // The last argument 0 means libzip neither copies nor frees the bytes, so `entries` must
        // stay alive and unchanged until zip_close.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that was not added still belongs to the caller; after a successful
            // zip_file_add the archive owns it and it must not be freed here.
            zip_source_free(data);
            throwExportFailure(file, "не удалось добавить в архив " + entry.name + " (" + zip_strerror(archive) + ")");
        }
        if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), now, 0) != 0)
            throwExportFailure(file, "не удалось записать время в архив " + entry.name + " (" + zip_strerror(archive) + ")");
    }
}

// Reads the finished archive back, so it must run after zip_close. A read shorter than the
// reported size counts as a failure.
std::string sourceBytes(zip_source_t* source, const std::filesystem::path& file)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::string bytes;
    if (zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
        zip_source_close(source);
        if (read == static_cast<zip_int64_t>(bytes.size()))
            return bytes;
    }
    throwExportFailure(file, "не удалось прочитать архив из памяти");
}

} // namespace

std::string zipArchive(const std::vector<TArchiveEntry>& entries, const std::filesystem::path& file)
{
    const TZipSource source = memorySource(file);
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_t, TZipDiscard> archive(zip_open_from_source(source.get(), ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!archive)
        throwExportFailure(file, "не удалось создать архив");
    addEntries(archive.get(), entries, file);
    // A failed close leaves the archive open, so its error text can still be read and the owning
    // pointer then discards it.
    if (zip_close(archive.get()) != 0)
        throwExportFailure(file, std::string("не удалось собрать архив (") + zip_strerror(archive.get()) + ")");
    archive.release();  // zip_close freed it
    return sourceBytes(source.get(), file);
}

void zipFile(const std::filesystem::path& archivePath, const std::filesystem::path& source, const std::string& name,
             const std::filesystem::path& file, std::stop_token stop)
{
    int error = 0;
    std::unique_ptr<zip_t, TZipDiscard> archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        throwExportFailure(file, "не удалось создать архив");
    // Start 0 and length -1 select the whole file. It is read during zip_close, so it must still
    // exist then.
    zip_source_t* data = zip_source_file(archive.get(), source.c_str(), 0, -1);
    if (!data || zip_file_add(archive.get(), name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(data);
        throwExportFailure(file, "не удалось добавить в архив " + name + " (" + zip_strerror(archive.get()) + ")");
    }
    // libzip polls this callback during zip_close and cancels when it returns non-zero. It holds a
    // pointer to the parameter `stop`, which outlives the archive pointer declared in the body.
    zip_register_cancel_callback_with_state(
        archive.get(), [](zip_t*, void* token) { return static_cast<std::stop_token*>(token)->stop_requested() ? 1 : 0; },
        nullptr, &stop);
    if (zip_close(archive.get()) != 0) {
        // A cancelled close also returns an error, so the stop is tested first to report it as a
        // stop and not as a zip failure.
        if (stop.stop_requested())
            throw TavError("Запись «" + file.string() + "» остановлена; файл не записан.");
        throwExportFailure(file, std::string("не удалось собрать архив (") + zip_strerror(archive.get()) + ")");
    }
    archive.release();  // zip_close freed it
}

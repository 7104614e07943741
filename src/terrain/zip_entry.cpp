/*
 * Reads one named zip entry into a byte vector through libzip. readZipEntry opens the archive,
 * finds the entry, compares its declared size with the limit and then reads it in pieces of up to
 * 64 KiB, keeping the leading bytes and counting the rest. Both libzip handles sit in unique_ptr
 * wrappers, the archive declared first, so that the entry is closed before its archive on return
 * and on throw.
 */
#include "terrain/zip_entry.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>

#include "base/tav_error.h"

namespace {

struct TZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using TZipArchive = std::unique_ptr<zip_t, TZipDiscard>;
using TZipFile = std::unique_ptr<zip_file_t, TZipFileClose>;

TavError archiveError(const std::string& archivePath, const std::string& what) {
    return TavError("Архив " + archivePath + " не читается: " + what + ".");
}

TavError tooLarge(const std::string& archivePath, const TZipEntryLimits& limits) {
    return TavError("Архив " + archivePath + " отклонён: файл " + limits.entryName + " в нём больше " +
                    std::to_string(limits.maxBytes) + " байт; столько не нужно ни одному тайлу.");
}

TZipArchive openArchive(const std::string& archivePath) {
    int errorCode = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &errorCode);
    if (archive == nullptr) {
        // There is no archive handle to ask for the reason, so it is built from the code alone.
        // The text is copied into a string before zip_error_fini releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw archiveError(archivePath, reason);
    }
    return TZipArchive(archive);
}

zip_uint64_t entryIndex(zip_t* archive, const std::string& archivePath, const std::string& entryName) {
    const zip_int64_t index = zip_name_locate(archive, entryName.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) throw TavError("В архиве " + archivePath + " нет файла " + entryName + ".");
    return static_cast<zip_uint64_t>(index);
}

// The size the archive declares for an entry; unknown sizes pass here and are
// caught while reading.
std::uint64_t declaredSize(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // 0 stands for an unknown size: it passes the limit check and reserves nothing.
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return 0;
    return stat.size;
}

}  // namespace

std::vector<unsigned char> readZipEntry(const std::string& archivePath, const TZipEntryLimits& limits) {
    const TZipArchive archive = openArchive(archivePath);
    const zip_uint64_t index = entryIndex(archive.get(), archivePath, limits.entryName);
    const std::uint64_t declared = declaredSize(archive.get(), index);
    if (declared > limits.maxBytes) throw tooLarge(archivePath, limits);
    const TZipFile entry(zip_fopen_index(archive.get(), index, 0));
    if (!entry)
        throw archiveError(archivePath,
                           "файл " + limits.entryName + " не открывается (" + zip_strerror(archive.get()) + ")");
    std::vector<unsigned char> kept;
    // Capped by keepBytes, so a huge declared size cannot cause a huge allocation.
    kept.reserve(static_cast<std::size_t>(std::min(declared, limits.keepBytes)));
    std::array<unsigned char, 1 << 16> buffer;
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (count < 0)
            throw archiveError(archivePath,
                               "файл " + limits.entryName + " повреждён (" + zip_file_strerror(entry.get()) + ")");
        if (count == 0) return kept;
        const auto read = static_cast<std::uint64_t>(count);
        if (total + read > limits.maxBytes) throw tooLarge(archivePath, limits);
        // With keepBytes 100000 and full reads of 65536, the first is kept whole, the second gives
        // 34464 bytes and later ones 0. Testing total first keeps the unsigned subtraction from
        // wrapping.
        const std::uint64_t keep = total >= limits.keepBytes ? 0 : std::min(read, limits.keepBytes - total);
        kept.insert(kept.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(keep));
        total += read;
    }
}

/*
 * Unpacks a zip archive into a folder through libzip, within byte limits. extractArchive walks the
 * entries in archive order, skips names that lead outside and symbolic links, makes the folders
 * and hands the files to extractEntry, which checks the declared size and leaves the copying to
 * copyEntry. The tile entry has a budget of its own, while the other files share one that shrinks
 * by what they held. A failure ends the walk with an exception, and files finished before it stay
 * in the folder.
 */
#include "terrain/zip_extract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string_view>

#include "core/tav_error.h"

namespace {

// The archive is opened read-only, so there are no changes to write back and zip_discard, which
// reports no result, is enough.
struct TZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using TZipArchive = std::unique_ptr<zip_t, TZipDiscard>;
using TZipEntry = std::unique_ptr<zip_file_t, TZipFileClose>;

// Owns one POSIX file descriptor for the life of the object. Opening empties an existing file, and
// a failed open leaves -1, so ask isOpen() before writing.
class TOutputFile {
public:
    // O_NOFOLLOW: a link planted at the target is not followed out of the folder.
    explicit TOutputFile(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)) {}
    ~TOutputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number a second time, when it may already belong to
    // another file.
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // write() may take fewer bytes than asked, so the loop moves on by what was taken and repeats
    // a call interrupted by a signal. Size 0 succeeds without a call, which copyEntry relies on
    // for pieces past keepBytes.
    bool writeAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(fd_, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

private:
    int fd_;
};

TavError archiveError(const std::string& archivePath, const std::string& what) {
    return TavError("Архив " + archivePath + " не читается: " + what + ".");
}

TZipArchive openArchive(const std::string& archivePath) {
    int errorCode = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &errorCode);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw archiveError(archivePath, reason);
    }
    return TZipArchive(archive);
}

void makeFolder(const std::filesystem::path& folder, const std::string& archivePath) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false when the folder already exists, so the error code is
    // tested instead of the result.
    if (error)
        throw TavError("Не удалось создать папку " + folder.string() + " для распаковки архива " + archivePath +
                       ": " + error.message() + ".");
}

bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

// Names are relative and without ".." parts; backslashes count as separators
// too, as archivers on other systems write them.
bool staysInsideFolder(std::string_view name) {
    // Refusing the empty name here also lets extractArchive call name.back().
    if (name.empty() || isPathSeparator(name.front())) return false;
    std::size_t partStart = 0;
    // k runs one past the last character so that the final part is compared too: in "a/.." the
    // part from 2 to 4 is "..", and the name is refused. "a..b" passes, because a whole part must
    // match.
    for (std::size_t k = 0; k <= name.size(); ++k) {
        if (k == name.size() || isPathSeparator(name[k])) {
            if (name.substr(partStart, k - partStart) == "..") return false;
            partStart = k + 1;
        }
    }
    return true;
}

bool isSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, whose
    // type bits 0xA000 are S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// How much of one entry is written, how much it may hold in all, and what the
// refusal says when it holds more.
struct TEntryBudget {
    std::uint64_t keepBytes;
    std::uint64_t maxBytes;
    std::string overLimit;
};

TavError tooLarge(const std::string& archivePath, const TEntryBudget& budget) {
    return TavError("Архив " + archivePath + " отклонён: " + budget.overLimit + "; столько не нужно ни одному тайлу.");
}

// A folder left where a file goes by an earlier archive would make every later
// unpacking of that file fail; the work folder is ours, so it goes.
void clearFolderAt(const std::filesystem::path& target, const std::string& archivePath) {
    std::error_code error;
    // symlink_status looks at the target itself, so a link to a folder is not taken for a folder
    // and its contents are not removed. A missing target returns here as well.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(target, error))) return;
    std::filesystem::remove_all(target, error);
    if (error)
        throw TavError("Не удалось убрать папку " + target.string() + " для распаковки архива " + archivePath +
                       ": " + error.message() + ".");
}

// Returns the bytes the entry held. Reading goes on past what is kept, so that
// libzip checks the checksum at the end of the entry.
std::uint64_t copyEntry(zip_t* archive, zip_uint64_t index, const std::string& name,
                        const std::filesystem::path& target, const std::string& archivePath, const TEntryBudget& budget) {
    TZipEntry entry(zip_fopen_index(archive, index, 0));
    if (!entry) throw archiveError(archivePath, "файл " + name + " не открывается (" + zip_strerror(archive) + ")");
    // Comes before the output is opened, since a folder cannot be opened for writing, and after
    // the entry is, so that an entry that will not open does not cost the folder.
    clearFolderAt(target, archivePath);
    TOutputFile output(target);
    if (!output.isOpen())
        throw TavError("Не удалось записать файл " + target.string() + " из архива " + archivePath + ".");
    std::array<char, 1 << 16> buffer;
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (count < 0)
            throw archiveError(archivePath, "файл " + name + " повреждён (" + zip_file_strerror(entry.get()) + ")");
        if (count == 0) return total;
        const auto read = static_cast<std::uint64_t>(count);
        // Tested before the piece is written, so the file on disk cannot grow past maxBytes.
        if (total + read > budget.maxBytes) throw tooLarge(archivePath, budget);
        // With keepBytes 70000 and full reads of 65536, the pieces written are 65536, 4464 and
        // then 0 bytes.
        const std::uint64_t kept = total >= budget.keepBytes ? 0 : std::min(read, budget.keepBytes - total);
        if (!output.writeAll(buffer.data(), static_cast<std::size_t>(kept)))
            throw TavError("Не удалось записать файл " + target.string() + " из архива " + archivePath + ".");
        total += read;
    }
}

// The size the archive declares for an entry; unknown sizes pass here and are
// caught while reading.
std::uint64_t declaredSize(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return 0;
    return stat.size;
}

// Writes one file entry within its budget; a refused entry leaves no file.
std::uint64_t extractEntry(zip_t* archive, zip_uint64_t index, const std::string& name,
                           const std::filesystem::path& target, const std::string& archivePath, const TEntryBudget& budget) {
    // Refusing by the declared size comes before the target is opened or anything is read.
    if (declaredSize(archive, index) > budget.maxBytes) throw tooLarge(archivePath, budget);
    try {
        return copyEntry(archive, index, name, target, archivePath, budget);
    } catch (const TavError&) {
        // copyEntry's output is already closed by unwinding. Errors of the removal are dropped so
        // that the caller gets the original exception.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(target, ignored)))
            std::filesystem::remove(target, ignored);
        throw;
    }
}

}  // namespace

std::vector<std::string> extractArchive(const std::string& archivePath, const std::filesystem::path& folder,
                                        const TExtractLimits& limits) {
    // Opened before the folder is made, so an archive that cannot be opened creates no folder.
    const TZipArchive archive = openArchive(archivePath);
    makeFolder(folder, archivePath);
    std::vector<std::string> written;
    std::uint64_t otherBytes = 0;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t k = 0; k < entries; ++k) {
        const auto index = static_cast<zip_uint64_t>(k);
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (rawName == nullptr) throw archiveError(archivePath, zip_strerror(archive.get()));
        const std::string name = rawName;
        // Skipped entries raise no error and are missing from the returned names.
        if (!staysInsideFolder(name) || isSymbolicLink(archive.get(), index)) continue;
        const std::filesystem::path target = folder / name;
        if (name.back() == '/') {
            makeFolder(target, archivePath);
            continue;
        }
        // An archive may hold files without entries for their folders, or list those later.
        makeFolder(target.parent_path(), archivePath);
        if (name == limits.tileEntry) {
            extractEntry(archive.get(), index, name, target, archivePath,
                         {limits.tileKeepBytes, limits.tileMaxBytes,
                          "файл " + name + " в нём больше " + std::to_string(limits.tileMaxBytes) + " байт"});
        } else {
            // extractEntry returns at most the budget it was given, so otherBytes stays within
            // otherMaxBytes and this cannot wrap. With a limit of 1000, files of 600 and 300 bytes
            // leave 100, and a next one of 101 refuses the archive.
            const std::uint64_t left = limits.otherMaxBytes - otherBytes;
            otherBytes += extractEntry(archive.get(), index, name, target, archivePath,
                                       {left, left,
                                        "с файлом " + name + " файлы в нём, кроме " + limits.tileEntry +
                                            ", вместе больше " + std::to_string(limits.otherMaxBytes) + " байт"});
        }
        written.push_back(name);
    }
    return written;
}

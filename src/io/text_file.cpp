/*
 * Reads text files with limits and replaces files by building the new one aside.
 * replaceFileContent only supplies a writer to replaceFileWith, which resolves links, checks
 * protection, creates a scratch folder, lets the writer fill a file there, copies the old mode and
 * renames last. Of these steps only the rename changes the target, and a throw at an earlier one
 * unwinds the scratch folder.
 */
#include "io/text_file.h"

#include "base/tav_error.h"
#include "io/private_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& file)
{
    return "«" + file.string() + "»";
}

[[noreturn]] void failWriting(const fs::path& target, const std::string& what)
{
    throw TavError("Не удалось записать файл " + quoted(target) + ": " + what + ".");
}

bool writeAll(int fd, std::string_view content)
{
    // write may accept fewer bytes than asked, so the loop advances by the count returned; a
    // signal interruption is retried.
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Renaming over a symbolic link would replace the link itself, so the file it leads to is used
// instead. If resolution fails, the given path is kept.
fs::path resolvedTarget(const fs::path& target)
{
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        const fs::path resolved = fs::weakly_canonical(target, error);
        if (!error)
            return resolved;
    }
    return target;
}

void createFolderOf(const fs::path& target)
{
    const fs::path folder = target.parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error) &&
        !fs::create_directories(folder, error))
        failWriting(target, "не удалось создать папку " + quoted(folder));
}

// Rename would replace a file its owner has protected from writing, as long as
// the folder is writable; an editor refuses instead, and so does this. The mode
// bits are checked as well, because access() lets root write anything.
void refuseProtectedFile(const fs::path& file, const fs::path& target)
{
    struct stat existing {};
    if (::stat(file.c_str(), &existing) != 0)
        return;
    const bool noWriteBits = (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (noWriteBits || (::access(file.c_str(), W_OK) != 0 && errno == EACCES))
        failWriting(target, "файл защищён от записи");
}

} // namespace

std::optional<std::ifstream> openForReading(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open())
        return std::nullopt;
    return stream;
}

TLineRead readBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (bool any = false;; any = true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Direct buffer reads set no stream flags, so they are set here: a last line without a
            // line feed still returns line, and the next call returns end.
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any ? TLineRead::line : TLineRead::end;
        }
        if (c == '\n')
            return TLineRead::line;
        // Tested after the line feed, so a line of exactly maxBytes passes; with a limit of 4,
        // "abcde" stops with "abcd" kept and the fifth byte already consumed.
        if (line.size() == maxBytes)
            return TLineRead::tooLong;
        line += static_cast<char>(c);
    }
}

void replaceFileContent(const fs::path& target, std::string_view content, TMissingFolders folders)
{
    replaceFileWith(
        target,
        [&target, content](const fs::path& fresh) {
            const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // fsync precedes the rename so that the new name does not appear before its data has
            // been flushed.
            const bool written = fd >= 0 && writeAll(fd, content) && ::fsync(fd) == 0;
            if (fd >= 0 && ::close(fd) != 0)
                failWriting(target, "ошибка записи (нет места на диске или нет доступа)");
            if (!written)
                failWriting(target, "ошибка записи (нет места на диске или нет доступа)");
        },
        folders);
}

void replaceFileWith(const fs::path& target, const std::function<void(const fs::path& fresh)>& fill,
                     TMissingFolders folders)
{
    const fs::path file = resolvedTarget(target);
    refuseProtectedFile(file, target);
    if (folders == TMissingFolders::create)
        createFolderOf(file);

    // Made after createFolderOf because the scratch folder needs an existing parent; being beside
    // the target, it normally shares its file system, which rename requires.
    const TPrivateFolder scratch(file);
    const fs::path fresh = scratch.path() / file.filename();
    fill(fresh);
    struct stat existing {};
    // A new target has no mode to copy and keeps the one fill gave it.
    if (::stat(file.c_str(), &existing) == 0 && ::chmod(fresh.c_str(), existing.st_mode & 07777) != 0)
        failWriting(target, "не удалось задать права нового файла");

    std::error_code error;
    fs::rename(fresh, file, error);
    if (error)
        failWriting(target, "не удалось заменить прежний файл");
}

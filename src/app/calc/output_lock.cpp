/*
 * Guards a result file with flock on a separate file beside it. The constructor opens and locks
 * without waiting, repeats when the name no longer leads to the locked file, and then records the
 * process and host, which a refused run reads for its message. The open descriptor carries the
 * lock until the destructor.
 */
#include "app/calc/output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include "base/tav_error.h"
#include "core/input_text.h"

namespace {

// The last byte of the buffer stays zero, so the name is terminated even when it fills the rest.
std::string hostName() {
    std::array<char, 256> name{};
    return gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string("?");
}

// Who holds the lock, as its file says.
std::string holderOf(int descriptor) {
    std::array<char, 300> text{};
    const ssize_t read = pread(descriptor, text.data(), text.size() - 1, 0);
    std::string holder = read > 0 ? std::string(text.data(), static_cast<std::size_t>(read)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    return holder.empty() ? "неизвестно какой" : quotedExcerpt(holder);
}

// Whether the descriptor's file is still the one under `file` (another run
// may have removed it between our open and our lock).
bool stillNamed(int descriptor, const std::filesystem::path& file) {
    struct stat opened {}, named {};
    return fstat(descriptor, &opened) == 0 && stat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

std::filesystem::path TOutputLock::fileOf(const std::filesystem::path& results) {
    return results.string() + ".lock";
}

TOutputLock::TOutputLock(const std::filesystem::path& results) : file_(fileOf(results)) {
    for (;;) {
        descriptor_ = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor_ < 0) throw TavError("Не удаётся создать файл блокировки «" + file_.string() + "».");
        if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            const std::string holder = holderOf(descriptor_);
            close(descriptor_);
            throw TavError("Файл результатов «" + results.string() + "» уже пишет другой расчёт (" + holder +
                           "; блокировка «" + file_.string() + "»). Дождитесь его конца или остановите его.");
        }
        // Without this check the lock could sit on an unlinked file, while a later run creates a
        // new one under the same name and locks that too.
        if (stillNamed(descriptor_, file_)) break;
        close(descriptor_);
    }
    const std::string holder = "процесс " + std::to_string(getpid()) + " на узле " + hostName() + "\n";
    // The old text is cut first, since a shorter record written over a longer one would leave its
    // tail.
    if (ftruncate(descriptor_, 0) != 0 || pwrite(descriptor_, holder.data(), holder.size(), 0) < 0) {
        close(descriptor_);
        throw TavError("Не удаётся записать файл блокировки «" + file_.string() + "».");
    }
}

TOutputLock::~TOutputLock() {
    // Unlinking comes before the close, while the lock is still held; the other way round, another
    // run could lock the file in between and lose its name.
    unlink(file_.c_str());
    close(descriptor_);
}

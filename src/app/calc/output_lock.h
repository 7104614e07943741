#pragma once
// One writer per result file: an exclusive lock (flock) on "RESULTS.lock"
// beside it, held while the object lives, so that a second run (a requeued
// task, a second --resume, a merge) onto the same file is refused at once
// instead of writing rows into it too. The lock file names the process and
// host holding it and is removed when the object ends. A process killed
// leaves the file but not the lock: the next run takes it.

#include <filesystem>

class TOutputLock {
public:
    // Throws TavError naming the file and the run holding it (process, host)
    // when another holds the lock, or when the lock file cannot be made.
    explicit TOutputLock(const std::filesystem::path& results);
    ~TOutputLock();
    TOutputLock(const TOutputLock&) = delete;
    TOutputLock& operator=(const TOutputLock&) = delete;

    static std::filesystem::path fileOf(const std::filesystem::path& results);

private:
    std::filesystem::path file_;
    int descriptor_ = -1;
};

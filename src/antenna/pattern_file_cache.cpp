/*
 * Shares parsed pattern files between threads through one process-wide cache. A lookup first takes
 * the file's time and size, then under the mutex either joins the stored future or replaces it
 * with a new one that this caller must fulfil. Parsing happens after the mutex is released, so a
 * slow file holds up only those who asked for it.
 */
#include "antenna/pattern_file_cache.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

using TSharedPattern = std::shared_ptr<const TMsiPattern>;

// What tells one version of a file from another.
struct TFileVersion {
    std::filesystem::file_time_type modified;
    std::uintmax_t bytes = 0;

    bool operator==(const TFileVersion&) const = default;
};

std::optional<TFileVersion> versionOf(const std::filesystem::path& file)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    return TFileVersion{modified, bytes};
}

class TPatternFileCache {
public:
    TSharedPattern get(const std::filesystem::path& file)
    {
        // Taken before the read: if the file changes in between, the entry keeps the older version
        // and the next call reads again.
        const std::optional<TFileVersion> version = versionOf(file);
        if (!version)
            return std::make_shared<const TMsiPattern>(readMsiPatternFile(file));  // says what is wrong
        std::promise<TSharedPattern> reading;
        std::shared_future<TSharedPattern> pattern;
        bool readHere = false;
        {
            const std::lock_guard lock(mutex_);
            TEntry& entry = entries_[file.string()];
            if (!entry.pattern.valid() || !(entry.version == *version)) {
                // The future is published before the file is read, which is how later callers find
                // something to wait on.
                entry = {*version, reading.get_future().share(), 0};
                readHere = true;
            }
            entry.lastUse = ++uses_;
            // Copied out because the entry may be evicted by another thread once the lock is
            // released.
            pattern = entry.pattern;
            makeRoom();
        }
        // Read outside the lock; the workers asking for the same file meanwhile wait for it.
        if (readHere) {
            try {
                reading.set_value(std::make_shared<const TMsiPattern>(readMsiPatternFile(file)));
            } catch (...) {
                // The error is stored like a result, so waiting and later callers get the same
                // exception until the version changes.
                reading.set_exception(std::current_exception());
            }
        }
        return pattern.get();
    }

private:
    struct TEntry {
        TFileVersion version;
        std::shared_future<TSharedPattern> pattern;
        std::uint64_t lastUse = 0;
    };

    void makeRoom()
    {
        // Called with mutex_ held after each lookup, which adds at most one entry, so removing one
        // restores the limit. The entry just used has the highest lastUse and is not the one
        // removed.
        if (entries_.size() <= kMaxCachedPatternFiles)
            return;
        entries_.erase(std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    }

    std::mutex mutex_;
    std::map<std::string, TEntry> entries_;
    std::uint64_t uses_ = 0;
};

} // namespace

TSharedPattern sharedPatternFile(const std::filesystem::path& file)
{
    static TPatternFileCache cache;
    return cache.get(file);
}

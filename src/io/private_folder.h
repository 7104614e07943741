#pragma once
// A private folder beside a target (".NAME.tmp-XXXXXX", mode 0700, created
// under a fresh name), where a file is made before it is renamed over the
// target: no one else can plant anything there, and writers that refuse to
// overwrite (GDAL's drivers) find no file in the way. Removed with everything
// in it when the object ends. Thread-safe: every object has a folder of its
// own.

#include <filesystem>

class TPrivateFolder {
public:
    // Throws TavError naming `target` when the folder cannot be created.
    explicit TPrivateFolder(const std::filesystem::path& target);
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

#pragma once
// A file in GDAL's memory file system (/vsimem/): GDAL writes an export there
// whole, and only the finished bytes go to disk, through the atomic save of
// text_file.h. Removed with the object. Thread-safe: every object has a name
// of its own.

#include <string>
#include <string_view>

class TGdalMemoryFile {
public:
    // `extension` with its dot (".tif"): some drivers choose by it.
    explicit TGdalMemoryFile(std::string_view extension);
    ~TGdalMemoryFile();
    TGdalMemoryFile(const TGdalMemoryFile&) = delete;
    TGdalMemoryFile& operator=(const TGdalMemoryFile&) = delete;

    const std::string& path() const { return path_; }
    // What GDAL has written so far (empty when nothing).
    std::string bytes() const;

private:
    std::string path_;
};

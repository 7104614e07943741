/*
 * Gives the process one uniquely named temporary folder, makes it the working folder and removes
 * it at normal exit. A function-local static owns the folder, so the first call of
 * privateWorkFolder creates it and later calls only return its path.
 */
#include "private_work_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

class TPrivateWorkFolder {
public:
    TPrivateWorkFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tav-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~TPrivateWorkFolder()
    {
        // Leave the folder before deleting it; errors are dropped because a destructor must not
        // throw.
        std::error_code ignored;
        std::filesystem::current_path(path_.parent_path(), ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TPrivateWorkFolder(const TPrivateWorkFolder&) = delete;
    TPrivateWorkFolder& operator=(const TPrivateWorkFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& privateWorkFolder()
{
    static const TPrivateWorkFolder folder;
    return folder.path();
}

void writeWorkFile(const std::filesystem::path& file, std::string_view content)
{
    // Must come first: a relative `file` resolves into the private folder only after the switch of
    // working folder.
    privateWorkFolder();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

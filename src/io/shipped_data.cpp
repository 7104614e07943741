/*
 * Locates data folders and the manual by trying the installed layout around the executable, then
 * the source tree.
 */
#include "io/shipped_data.h"

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The installed layout: <prefix>/bin/tav-calc beside <prefix>/share/tav/.
std::optional<fs::path> installedFolderOf(const fs::path& executable) {
    // A relative or empty path would tie the search to the working folder, so it counts as not
    // installed.
    if (!executable.is_absolute()) return std::nullopt;
    std::error_code error;
    // Resolving symbolic links first lets a link elsewhere still lead to the real program:
    // /opt/tav/bin/tav-calc gives /opt/tav/share/tav.
    const fs::path folder = fs::weakly_canonical(executable, error).parent_path().parent_path() / "share" / "tav";
    if (error || !fs::is_directory(folder, error)) return std::nullopt;
    return folder;
}

// Joining an empty component adds the trailing separator.
std::string folderText(const fs::path& folder) { return (folder / "").string(); }

}  // namespace

TShippedData shippedDataOf(const fs::path& executable, const std::string& sourceTree) {
    if (const std::optional<fs::path> installed = installedFolderOf(executable))
        return {folderText(*installed / "ITU"), folderText(*installed / "landcover"),
                (*installed / "help" / "manual_R.html").string()};
    const fs::path source(sourceTree);
    return {folderText(source / "data" / "ITU"), folderText(source / "data" / "landcover"),
            (source / "help" / "manual_R.html").string()};
}

TShippedData shippedData() {
    // Linux names the running executable here; without it only the source tree is left.
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return shippedDataOf(error ? fs::path() : executable, TAV_SOURCE_TREE);
}

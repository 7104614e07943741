#pragma once
// fetch.cfg in the working folder: the mirrors that the window's "Загрузить
// данные для области…" reads from instead of the public buckets, kept between
// runs apart from tav.cfg (whose layout stays that of the input-data files).
// Two lines, one base URL each, as `tav-geodata fetch --dem-url` and
// `--landcover-url` take them:
//   1  the DEM mirror
//   2  the land-cover mirror
// An empty line (or a missing one) stands for the public bucket.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kFetchMirrorConfigFile = "fetch.cfg";

struct TFetchMirrors {
    std::string demBase;        // "" for the public bucket
    std::string landCoverBase;  // "" for the public bucket

    bool operator==(const TFetchMirrors&) const = default;
};

// nullopt when the file is missing or cannot be opened (the public buckets).
// Blanks around a URL are dropped. Throws TavError naming the file and the
// line when a line is too long to be a URL.
std::optional<TFetchMirrors> readFetchMirrorConfig(
    const std::filesystem::path& file = std::filesystem::path(kFetchMirrorConfigFile));

// The old file stays whole when writing fails. Throws TavError naming the file.
void writeFetchMirrorConfig(const TFetchMirrors& mirrors,
                            const std::filesystem::path& file = std::filesystem::path(kFetchMirrorConfigFile));

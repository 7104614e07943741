#pragma once
// The two configuration files of the working folder: geoData.cfg (one line, the
// GeoData folder) and tav.cfg (the input data of the last run, in the input-data
// layout). A read returns nullopt when the file cannot be opened; the caller
// tells a missing file ("не найден") from one that is there but unreadable.

#include "base/input_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kGeoDataConfigFile = "geoData.cfg";
inline constexpr std::string_view kTavConfigFile = "tav.cfg";

// geoDataPath of a folder chosen by the user: the folder with a trailing "/".
std::string geoDataPathOfFolder(std::string_view folder);

// Where the map keeps its downloaded tiles: geoDataPath + "Cache/".
std::string tileCacheFolder(std::string_view geoDataPath);

// The first line of geoData.cfg, whole (a trailing "\r" dropped, a missing
// trailing "/" added to a non-empty path); "" for an empty file. nullopt when the
// file cannot be opened. Throws TavError when reading fails.
std::optional<std::string> readGeoDataConfig(
    const std::filesystem::path& file = std::filesystem::path(kGeoDataConfigFile));

// Writes geoDataPath as the single line of geoData.cfg; the old file stays whole
// when writing fails. Throws TavError naming the file.
void writeGeoDataConfig(std::string_view geoDataPath,
                        const std::filesystem::path& file = std::filesystem::path(kGeoDataConfigFile));

// tav.cfg read over `current`: nullopt when it cannot be opened; throws TavError
// naming the file and the line when it is malformed (`current` stays as it was).
std::optional<TInputData> readTavConfig(
    const TInputData& current,
    const std::filesystem::path& file = std::filesystem::path(kTavConfigFile));

// Writes tav.cfg; the old file stays whole when writing fails. Throws TavError
// naming the file.
void writeTavConfig(const TInputData& input,
                    const std::filesystem::path& file = std::filesystem::path(kTavConfigFile));

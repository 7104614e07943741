#pragma once
// Opening text files for reading and replacing them safely. Functions are
// thread-safe for different files.

#include <filesystem>
#include <functional>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Opens a regular file for reading (binary mode: the readers handle line ends).
// nullopt when the file is missing, is not a regular file or cannot be opened.
std::optional<std::ifstream> openForReading(const std::filesystem::path& file);

// Reads the next line of `in` into `line`, without its "\n", keeping at most
// `maxBytes`: a line longer than that is not read further (tooLong), so a
// file of one huge line costs no memory. `end` when nothing is left.
enum class TLineRead { line, end, tooLong };
TLineRead readBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes);

enum class TMissingFolders { fail, create };

// Replaces the content of `target` (created when missing) with `content`. The text
// is written to a temporary file in the same folder and renamed over the target, so
// a failure at any step leaves the old file whole and no temporary file behind. An
// existing target keeps its permissions; a symbolic link is followed and its file
// replaced. A target that is protected from writing (no write permission) is
// refused, not replaced. The temporary file is made in a private folder of a
// fresh name (private_folder.h), so nothing planted in the folder is followed. With TMissingFolders::create the target's folder is created first, with
// any missing parents. Throws TavError naming the file and what failed.
void replaceFileContent(const std::filesystem::path& target, std::string_view content,
                        TMissingFolders folders = TMissingFolders::fail);

// The same for a file that `fill` creates (and closes) at the path it is
// given, in a private temporary folder beside the target (private_folder.h),
// then renamed over the target. A TavError `fill` throws leaves the old file
// whole and nothing temporary behind.
void replaceFileWith(const std::filesystem::path& target,
                     const std::function<void(const std::filesystem::path& fresh)>& fill,
                     TMissingFolders folders = TMissingFolders::fail);

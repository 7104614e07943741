#pragma once
// Putting outside text into an HTML page safely. Pure functions, thread-safe.

#include <filesystem>
#include <string>
#include <string_view>

// The text with &, <, >, " and ' written as character references, so that it
// shows as typed in element content and in quoted attribute values.
std::string escapeHtml(std::string_view text);

// "file://" + the path with every byte other than letters, digits, "-", ".", "_",
// "~" and "/" percent-encoded (UTF-8 bytes one by one). The path should be
// absolute: "/tmp/a b.jpg" gives "file:///tmp/a%20b.jpg".
std::string fileUrl(const std::filesystem::path& absolutePath);

#pragma once
// Text that came from outside (a file, a field, the command line) made safe
// for messages and records. Pure functions, thread-safe.

#include <cstddef>
#include <string>
#include <string_view>

// Quoted input in a message is cut to this many bytes: a 100 MB token must
// not become a 100 MB message.
inline constexpr std::size_t kExcerptBytes = 40;

// «text», or «first bytes…» when longer than kExcerptBytes; never cuts a UTF-8
// character in two.
std::string quotedExcerpt(std::string_view text);

// The text without control characters (bytes below 32 and 127: line ends, tabs,
// carriage returns, NUL). Station names are one line of the input-data file, so
// what the user types or a file holds is stored as it will read back.
std::string withoutControlCharacters(std::string_view text);

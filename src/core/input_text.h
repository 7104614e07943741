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
// character in two. Control characters, byte-order marks and bytes that are
// not UTF-8 (Windows-1251 letters) are shown as \xNN.
std::string quotedExcerpt(std::string_view text);

// Whether the text is well-formed UTF-8 (RFC 3629). Text in another encoding
// (Windows-1251, KOI8-R) almost never is: it is refused where it comes in, so
// every file the program writes stays UTF-8.
bool isValidUtf8(std::string_view text);

// The text without control characters (bytes below 32 and 127: line ends, tabs,
// carriage returns, NUL). Station names are one line of the input-data file, so
// what the user types or a file holds is stored as it will read back.
std::string withoutControlCharacters(std::string_view text);

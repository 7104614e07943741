#pragma once
// Text that came from outside (a file, a field, the command line) made safe
// for messages (base/text_excerpt.h) and records. Pure functions, thread-safe.

#include <string>
#include <string_view>

#include "base/text_excerpt.h"

// The text without control characters (bytes below 32 and 127: line ends, tabs,
// carriage returns, NUL). Station names are one line of the input-data file, so
// what the user types or a file holds is stored as it will read back.
std::string withoutControlCharacters(std::string_view text);

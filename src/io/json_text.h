#pragma once
// Numbers and strings as result files write them: a real with 17 significant
// digits (reads back as the same double), and the JSON forms. The point is
// the decimal separator whatever the locale. Pure functions; thread-safe.

#include <string>

// A real with 17 significant digits in the shortest general notation.
std::string formatRoundTrip(double value);

// JSON forms: a quoted, escaped string; a real with 17 significant digits, or
// null when it is not finite.
std::string jsonString(const std::string& text);
std::string jsonNumber(double value);

#pragma once
// Reading numbers from text, with the point as decimal separator whatever the
// locale. Pure functions, thread-safe.

#include <optional>
#include <string_view>

// The whole text is one decimal number: an optional sign, digits with an optional
// fractional part (".5" and "5." included), an optional exponent ("e" or "E",
// optional sign, digits). Anything else (blanks, a decimal comma, "inf", "nan",
// hexadecimal) and a value beyond the range of double give nullopt; the result is
// always finite. A magnitude below the smallest double reads as 0.
std::optional<double> parseDecimalNumber(std::string_view text);

// The number typed into an input field: leading blanks are skipped, then the rest
// must be a decimal number as above. Any other text, trailing blanks and an empty
// text included, reads as 0 without an error.
double readFieldNumber(std::string_view text);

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

// The number a person typed into a field: blanks around it are ignored, the
// decimal separator may be a point or a comma ("55.75", "55,75"), the minus may
// be the typographic one U+2212 ("−95"), and the whole part may be grouped by
// thousands with a blank or a (narrow) no-break space ("1 000", "8 000,5").
// nullopt for anything else: an empty text, both separators, a grouping that is
// not by thousands ("1 00"), a comma grouping ("1,000" is 1.0), words.
// Files never go through this: they keep the point form above.
std::optional<double> parseTypedNumber(std::string_view text);

/*
 * Formats a degree value with to_chars, which ignores the locale.
 */
#include "ui/mapview/geo_text.h"

#include <charconv>
#include <cmath>

namespace {

std::string hemisphereText(double valueDeg, const char* positive, const char* negative) {
    char digits[64];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, std::fabs(valueDeg), std::chars_format::fixed, 6);
    // The question mark stands in when the digits do not fit the buffer.
    std::string text = error == std::errc{} ? std::string(digits, end) : std::string("?");
    text += "\u00B0";
    // The letter follows the unrounded value, so -0.0000001 reads as 0.000000 with S.
    if (valueDeg > 0.0) {
        text += positive;
    } else if (valueDeg < 0.0) {
        text += negative;
    }
    return text;
}

}  // namespace

std::string latitudeText(double latDeg) { return hemisphereText(latDeg, " N", " S"); }

std::string longitudeText(double lonDeg) { return hemisphereText(lonDeg, " E", " W"); }

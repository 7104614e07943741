/*
 * Turns doubles and byte strings into JSON tokens; jsonNumber falls back to null because JSON has
 * no spelling for infinity or NaN.
 */
#include "io/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string formatRoundTrip(double value) {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string jsonNumber(double value) { return std::isfinite(value) ? formatRoundTrip(value) : std::string("null"); }

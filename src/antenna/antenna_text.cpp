/*
 * Formats with std::to_chars, whose shortest form of a double always fits the 32-character buffer.
 */
#include "antenna/antenna_text.h"

#include <charconv>

std::string antennaNumberText(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

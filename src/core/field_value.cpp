#include "core/field_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t countDigits(std::string_view text, std::size_t from)
{
    std::size_t i = from;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - from;
}

// True when `text` (without a leading sign) is digits, an optional fraction and an
// optional exponent, with at least one digit before the exponent.
bool isUnsignedDecimal(std::string_view text)
{
    std::size_t i = countDigits(text, 0);
    std::size_t mantissaDigits = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionDigits = countDigits(text, i + 1);
        mantissaDigits += fractionDigits;
        i += 1 + fractionDigits;
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentDigits = countDigits(text, i);
        if (exponentDigits == 0)
            return false;
        i += exponentDigits;
    }
    return i == text.size();
}

// Decimal order of magnitude of a well-formed unsigned decimal (the power
// of ten of its first significant digit), saturated far beyond the range of double.
long decimalOrder(std::string_view text)
{
    const std::size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(0, exponentAt);
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos)
        return std::numeric_limits<long>::min();  // zero
    const long digitOrder = firstSignificant < pointAt
                                ? static_cast<long>(pointAt - firstSignificant) - 1
                                : static_cast<long>(pointAt) - static_cast<long>(firstSignificant);

    long exponent = 0;
    std::string_view exponentText = text.substr(std::min(exponentAt + 1, text.size()));
    const bool negativeExponent = !exponentText.empty() && exponentText.front() == '-';
    if (!exponentText.empty() && (exponentText.front() == '-' || exponentText.front() == '+'))
        exponentText.remove_prefix(1);
    for (char c : exponentText)
        exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
    return digitOrder + (negativeExponent ? -exponent : exponent);
}

} // namespace

std::optional<double> parseDecimalNumber(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (!isUnsignedDecimal(text))
        return std::nullopt;

    double magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double: 0 is the nearest value. Too large: nothing finite.
        if (decimalOrder(text) < 0)
            return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(magnitude))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::optional<double> parseTypedNumber(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string number(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first));
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos) {
        // One comma stands for the point; with a point or a second comma the
        // text is ambiguous ("1,234.5") and is refused rather than guessed.
        if (number.find_first_of(".,", comma + 1) != std::string::npos || number.find('.') < comma)
            return std::nullopt;
        number[comma] = '.';
    }
    return parseDecimalNumber(number);
}

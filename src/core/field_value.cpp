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

// The minus sign of typographic text (U+2212), as a keyboard layout or a
// copied table gives it, read as the hyphen-minus.
std::string withAsciiMinus(std::string_view text)
{
    constexpr std::string_view kMinusSign = "\xE2\x88\x92";
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, kMinusSign.size()) == kMinusSign) {
            ascii += '-';
            i += kMinusSign.size() - 1;
        } else {
            ascii += text[i];
        }
    }
    return ascii;
}

// The length of the digit-group separator at `at` (a blank, a no-break space
// U+00A0 or a narrow no-break space U+202F), 0 when there is none.
std::size_t groupSeparatorLength(std::string_view text, std::size_t at)
{
    for (const std::string_view separator : {std::string_view(" "), std::string_view("\xC2\xA0"),
                                             std::string_view("\xE2\x80\xAF")})
        if (text.substr(at, separator.size()) == separator)
            return separator.size();
    return 0;
}

// The text with its thousands separators taken out ("1 000" -> "1000"); the
// same text when it has none. A separator must split the whole part into
// groups of three digits after a first group of one to three ("1 000 000,5");
// anything else ("1 00", "12 3456", "1, 5") is nullopt, not a guess.
std::optional<std::string> withoutDigitGroups(std::string_view text)
{
    std::string joined;
    std::size_t groupDigits = 0;
    bool grouped = false;
    std::size_t i = 0;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        joined += text[i++];
    for (; i < text.size(); ++i) {
        if (const std::size_t separator = groupSeparatorLength(text, i)) {
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            i += separator - 1;
            continue;
        }
        if (!isDigit(text[i]))
            break;
        joined += text[i];
        ++groupDigits;
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;
    const std::string_view rest = text.substr(i);
    for (std::size_t k = 0; k < rest.size(); ++k)
        if (groupSeparatorLength(rest, k) != 0)
            return std::nullopt;
    return joined + std::string(rest);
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
    const std::optional<std::string> ungrouped =
        withoutDigitGroups(withAsciiMinus(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first)));
    if (!ungrouped)
        return std::nullopt;
    std::string number = *ungrouped;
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

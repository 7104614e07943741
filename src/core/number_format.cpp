/*
 * Turns doubles into text with std::to_chars and rearranges the characters where a form differs
 * from what it produces. NaN and infinities are answered before any digit handling, so the helpers
 * that take a number apart see finite values only. The general form splits a value into digits and
 * a decimal exponent and lays them out as fixed or scientific; the tenths and hundredths forms
 * round first and then reuse it, while the whole form goes through the fixed one.
 */
#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Room for the longest fixed form: 309 integer digits, point, 30 decimals, sign.
using Buffer = std::array<char, 400>;

// NaN has to be tested first: value < 0 is false for it, so it would come out as "Inf".
std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// A value rounded to `digits` significant digits: the digits without trailing
// zeros and the decimal exponent of the first one (value = d.ddd x 10^exponent).
struct TDecimalDigits {
    std::string digits;
    int exponent = 0;
};

// to_chars does the rounding and its text is then taken apart: 1234.5 with 3 digits becomes
// "1.23e+03", hence digits "123" and exponent 3. A carry is already in the exponent: 999.9 gives
// "1.00e+03", digits "1", exponent 3. `magnitude` must not be negative, or the minus would land
// among the digits.
TDecimalDigits decimalDigits(double magnitude, int digits)
{
    Buffer buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         magnitude, std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t ePosition = text.find('e');

    TDecimalDigits result;
    for (char c : text.substr(0, ePosition))
        if (c != '.')
            result.digits += c;
    // One digit is kept in any case, because scientificGeneral reads digits[0].
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    result.exponent = std::atoi(std::string(text.substr(ePosition + 1)).c_str());
    return result;
}

std::string scientificGeneral(const TDecimalDigits& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1)
        text += '.' + d.digits.substr(1);
    return text + 'E' + std::to_string(d.exponent);
}

// Three layouts, by where the point falls: "125" with exponent -3 gives "0.00125", "12" with
// exponent 3 gives "1200", and "125" with exponent 1 gives "12.5".
std::string fixedGeneral(const TDecimalDigits& d)
{
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits)
        return d.digits + std::string(integerDigits - d.digits.size(), '0');
    return d.digits.substr(0, integerDigits) + '.' + d.digits.substr(integerDigits);
}

// "-0", "-0.00" and the like lose their sign.
std::string withoutNegativeZero(std::string text)
{
    if (text.size() > 1 && text[0] == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

std::string formatShortest(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The longest shortest form, such as "-1.7976931348623157e+308", takes 24 characters.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

std::string formatGeneral(double value, int maxSignificant)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";
    const int digits = std::clamp(maxSignificant, 1, 17);
    const TDecimalDigits d = decimalDigits(std::fabs(value), digits);
    // The exponent is the one after rounding: 999999.7 with 6 digits rounds to 1.00000e+06, so
    // exponent 6 reaches the limit and the text is "1E6", not a seven-digit number.
    const bool scientific = d.exponent < -5 || d.exponent >= digits;
    const std::string text = scientific ? scientificGeneral(d) : fixedGeneral(d);
    return value < 0 ? '-' + text : text;
}

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // With the decimals clamped to 30 even the largest double fits, so `ec` needs no check.
    Buffer buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, std::clamp(decimals, 0, 30));
    return withoutNegativeZero(std::string(buffer.data(), end));
}

std::string formatScientific(double value, int significant, int minExponentDigits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    Buffer buffer{};
    // -0 compares equal to 0 and is replaced by +0 here, which keeps the minus out of the text.
    const double nonNegativeZero = value == 0 ? 0.0 : value;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), nonNegativeZero,
                                         std::chars_format::scientific, std::clamp(significant, 1, 17) - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t ePosition = text.find('e');

    std::string exponentDigits(text.substr(ePosition + 2));
    // Leading zeros go, but the last digit stays: for "00" the search returns npos and min picks
    // size - 1, leaving "0". The padding below then restores the requested width, so "05" becomes
    // "5" and, with a minimum of 3, "005".
    exponentDigits.erase(0, std::min(exponentDigits.find_first_not_of('0'), exponentDigits.size() - 1));
    const auto minDigits = static_cast<std::size_t>(std::clamp(minExponentDigits, 1, 3));
    if (exponentDigits.size() < minDigits)
        exponentDigits.insert(0, minDigits - exponentDigits.size(), '0');
    return std::string(text.substr(0, ePosition)) + 'E' + text[ePosition + 1] + exponentDigits;
}

std::string formatFixedOrScientific(double value, int decimals, int maxIntegerDigits)
{
    // The length is judged on the rounded text, so a carry counts: 99999999.999 with 2 decimals
    // and 8 digits becomes "100000000.00", nine integer digits, and is written as "1.0000000E+08".
    const std::string fixed = formatFixed(value, decimals);
    if (!std::isfinite(value))
        return fixed;
    const std::size_t signLength = fixed.front() == '-' ? 1 : 0;
    // With 0 decimals there is no point; find returns npos and min falls back to the text length.
    const std::size_t integerDigits = std::min(fixed.find('.'), fixed.size()) - signLength;
    if (integerDigits <= static_cast<std::size_t>(std::max(maxIntegerDigits, 1)))
        return fixed;
    return formatScientific(value, maxIntegerDigits, 2);
}

// The 15 digits of formatGeneral hide the binary remainder left by the division: 12.25 -> 122.5 ->
// 122 -> "12.2".
std::string formatTenths(double value)
{
    return formatGeneral(std::nearbyint(value * 10) / 10);
}

std::string formatHundredths(double value)
{
    return formatGeneral(std::nearbyint(value * 100) / 100);
}

// -0.4 rounds to -0, which formatFixed writes as "0".
std::string formatWhole(double value)
{
    return formatFixed(std::nearbyint(value), 0);
}

// The digits come from the magnitude and the sign column from value < 0, so -0 gets a blank.
std::string formatFileReal(double value)
{
    // "-Inf" brings its own minus; the other two get the blank of the sign column.
    if (!std::isfinite(value))
        return (value < 0 ? "" : " ") + nonFiniteText(value);
    Buffer buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         std::fabs(value), std::chars_format::scientific, 16);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t ePosition = text.find('e');
    const char exponentSign = text[ePosition + 1];
    const int exponent = std::atoi(std::string(text.substr(ePosition + 2)).c_str());

    std::string exponentDigits = std::to_string(exponent);
    // A double's decimal exponent has at most three digits; min keeps the unsigned subtraction
    // from wrapping.
    exponentDigits.insert(0, 3 - std::min<std::size_t>(3, exponentDigits.size()), '0');
    return std::string(value < 0 ? "-" : " ") + std::string(text.substr(0, ePosition)) + 'E' +
           exponentSign + exponentDigits;
}

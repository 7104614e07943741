/*
 * Compares the text made from doubles with exact expected strings, for a fixed-width file form, a
 * shortest form, fixed decimals, rounded forms and scientific notation. The larger tables are
 * parameterized suites: each row is passed to one TEST_P body, and a lambda builds the test name
 * from the row through caseName. Plain tests add reading back, non-finite values, ties and the
 * locale. Two rules return in several tables: a zero carries no minus sign, even when it comes
 * from rounding, and the choice of notation is made on the rounded value. The locale test changes
 * process-wide state and has to put it back.
 */
#include "core/number_format.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace {

struct TFormatCase {
    double value;
    const char* expected;
};

class FileRealForm : public testing::TestWithParam<TFormatCase> {};

TEST_P(FileRealForm, SeventeenDigitsSignBlankAndThreeExponentDigits)
{
    // The form has a constant width of 24 characters: sign or blank, one digit, the point, 16
    // decimals, E, the exponent's sign and three digits. A blank in place of the plus keeps
    // columns aligned.
    EXPECT_EQ(formatFileReal(GetParam().value), GetParam().expected);
}

// 0.1 shows its binary error because 17 digits are printed. Test names within a suite must be
// unique, so caseName has to tell 0 from -0.0.
INSTANTIATE_TEST_SUITE_P(
    Values, FileRealForm,
    testing::Values(TFormatCase{55.75, " 5.5750000000000000E+001"},
                    TFormatCase{-97, "-9.7000000000000000E+001"},
                    TFormatCase{0, " 0.0000000000000000E+000"},
                    TFormatCase{-0.0, " 0.0000000000000000E+000"},
                    TFormatCase{1, " 1.0000000000000000E+000"},
                    TFormatCase{0.1, " 1.0000000000000001E-001"},
                    TFormatCase{99.999, " 9.9998999999999995E+001"},
                    TFormatCase{-0.001, "-1.0000000000000000E-003"},
                    TFormatCase{1e-300, " 1.0000000000000000E-300"},
                    TFormatCase{4.9406564584124654e-324, " 4.9406564584124654E-324"},
                    TFormatCase{1.7976931348623157e308, " 1.7976931348623157E+308"},
                    TFormatCase{-1e100, "-1.0000000000000000E+100"},
                    TFormatCase{123456789.125, " 1.2345678912500000E+008"}),
    [](const testing::TestParamInfo<TFormatCase>& tested) { return caseName(tested.param.value); });

// 17 significant digits identify a double uniquely, so the comparison can be exact; std::stod
// skips the leading blank. The smallest value here is the smallest normal double, as std::stod may
// throw out_of_range below it.
TEST(FileRealForm, ReadsBackToTheSameDouble)
{
    for (double value : {0.1, 54.927142, -36.614685, 1.0 / 3, 6.02214076e23, 2.2250738585072014e-308}) {
        const std::string text = formatFileReal(value);
        EXPECT_EQ(std::stod(text), value) << text;
    }
}

// The tuple holds the value, the largest number of significant digits and the expected text.
class GeneralForm : public testing::TestWithParam<std::tuple<double, int, const char*>> {};

TEST_P(GeneralForm, ShortestWithLimitedSignificantDigits)
{
    const auto [value, digits, expected] = GetParam();
    EXPECT_EQ(formatGeneral(value, digits), expected);
}

// Trailing zeros are dropped: 0.1 + 0.2 is 0.30000000000000004, which at 15 digits becomes 0.3.
// Scientific form starts when the integer part needs more digits than allowed, or below 0.00001.
// Rounding comes first: 9999.5 at 4 digits becomes 10000, which has five integer digits, hence
// 1E4, while 1234.4 stays 1234.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralForm,
    testing::Values(std::tuple{123.0, 15, "123"}, std::tuple{-97.0, 15, "-97"},
                    std::tuple{12.5, 15, "12.5"}, std::tuple{0.152, 15, "0.152"},
                    std::tuple{99.5, 15, "99.5"}, std::tuple{0.0, 15, "0"},
                    std::tuple{-0.0, 15, "0"}, std::tuple{0.1 + 0.2, 15, "0.3"},
                    std::tuple{1.0 / 3, 15, "0.333333333333333"},
                    std::tuple{2.0 / 3, 15, "0.666666666666667"},
                    std::tuple{123456789012345.0, 15, "123456789012345"},
                    std::tuple{1234567890123456.0, 15, "1.23456789012346E15"},
                    std::tuple{1e20, 15, "1E20"}, std::tuple{0.00001, 15, "0.00001"},
                    std::tuple{0.000001, 15, "1E-6"}, std::tuple{-1.5e-7, 15, "-1.5E-7"},
                    std::tuple{0.000123, 15, "0.000123"},
                    std::tuple{5.25123456, 8, "5.2512346"}, std::tuple{33.456, 4, "33.46"},
                    std::tuple{99999.5, 4, "1E5"}, std::tuple{9999.5, 4, "1E4"},
                    std::tuple{1234.4, 4, "1234"}, std::tuple{30.0, 6, "30"},
                    std::tuple{-97.12345, 6, "-97.1235"}),
    [](const auto& tested) {
        return caseName(std::get<0>(tested.param)) + "_digits_" + std::to_string(std::get<1>(tested.param));
    });

TEST(GeneralForm, NonFiniteValuesAreVisible)
{
    // Called without a digit count, so the default argument is exercised as well.
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatGeneral(std::numeric_limits<double>::infinity()), "Inf");
    EXPECT_EQ(formatGeneral(-std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(FixedForm, RoundsToTheGivenDecimals)
{
    // Unlike the general form, this one keeps trailing zeros up to the requested decimals.
    EXPECT_EQ(formatFixed(54.8572, 6), "54.857200");
    EXPECT_EQ(formatFixed(-36.614685, 6), "-36.614685");
    EXPECT_EQ(formatFixed(12.345, 2), "12.35");  // 12.3450000000000006 in binary
    EXPECT_EQ(formatFixed(147.25, 0), "147");
    // 2.5 and 3.5 are exact in binary and therefore real ties, which go to the even neighbour.
    EXPECT_EQ(formatFixed(2.5, 0), "2");
    EXPECT_EQ(formatFixed(3.5, 0), "4");
    // Rounds to zero, and the minus sign goes with the digits.
    EXPECT_EQ(formatFixed(-0.004, 2), "0.00");
    EXPECT_EQ(formatFixed(-0.0, 1), "0.0");
    // Beyond the range of a 64-bit integer, so a way through integer conversion would fail here.
    EXPECT_EQ(formatFixed(1e20, 1), "100000000000000000000.0");
}

// The ties are chosen to be exact in binary: 12.125 lies precisely between 12.12 and 12.13. A
// decimal such as 12.345 is stored slightly off and would not test the rule. These forms drop
// trailing zeros, so 7 stays "7", and they keep the minus sign as long as a non-zero digit is
// left.
TEST(RoundedForms, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(formatHundredths(12.125), "12.12");
    EXPECT_EQ(formatHundredths(12.375), "12.38");
    EXPECT_EQ(formatHundredths(7), "7");
    EXPECT_EQ(formatTenths(0.25), "0.2");
    EXPECT_EQ(formatTenths(-0.25), "-0.2");
    EXPECT_EQ(formatTenths(-0.04), "0");
    EXPECT_EQ(formatTenths(123.456), "123.5");
    EXPECT_EQ(formatWhole(2.5), "2");
    EXPECT_EQ(formatWhole(3.5), "4");
    EXPECT_EQ(formatWhole(-2.5), "-2");
    EXPECT_EQ(formatWhole(-0.4), "0");
    EXPECT_EQ(formatWhole(147.6), "148");
}

TEST(NumberFormat, PointSeparatorWhateverTheLocale)
{
    // A locale with a decimal comma, when the system has one.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because later setlocale calls may overwrite the string the pointer refers
    // to.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // These checks must stay non-fatal: an ASSERT would leave the test before the locale is
    // restored and carry the comma into later tests.
    EXPECT_EQ(formatGeneral(12.5), "12.5");
    EXPECT_EQ(formatFixed(54.8572, 6), "54.857200");
    EXPECT_EQ(formatFileReal(55.75), " 5.5750000000000000E+001");
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace

// The tuple holds the value, the significant digits, the minimum number of exponent digits and the
// expected text.
class ScientificForm : public testing::TestWithParam<std::tuple<double, int, int, const char*>> {};

TEST_P(ScientificForm, SignificantDigitsAndMinimumExponentDigits)
{
    const auto [value, significant, exponentDigits, expected] = GetParam();
    EXPECT_EQ(formatScientific(value, significant, exponentDigits), expected);
}

// The exponent width is a minimum: 2e-300 prints three digits where two were asked for. When
// rounding carries the mantissa to ten, the exponent moves up, so 9.9996 at 4 digits gives
// 1.000E+01 and not 10.00E+00. With one significant digit there is no decimal point.
INSTANTIATE_TEST_SUITE_P(
    Values, ScientificForm,
    testing::Values(std::tuple{1.0, 4, 2, "1.000E+00"}, std::tuple{1e-3, 4, 2, "1.000E-03"},
                    std::tuple{0.8912509381337456, 4, 2, "8.913E-01"},
                    std::tuple{-3.16227766e-5, 4, 2, "-3.162E-05"}, std::tuple{9.9996, 4, 2, "1.000E+01"},
                    std::tuple{2e-300, 4, 2, "2.000E-300"}, std::tuple{1e5, 4, 1, "1.000E+5"},
                    std::tuple{0.0, 4, 2, "0.000E+00"}, std::tuple{-0.0, 4, 2, "0.000E+00"},
                    std::tuple{123456.0, 1, 2, "1E+05"}),
    [](const auto& tested) {
        return caseName(std::get<0>(tested.param)) + "_digits_" + std::to_string(std::get<1>(tested.param)) +
               "_exponent_" + std::to_string(std::get<2>(tested.param));
    });

TEST(ScientificForm, NonFiniteValuesAreVisible)
{
    EXPECT_EQ(formatScientific(std::numeric_limits<double>::infinity(), 4, 2), "Inf");
    EXPECT_EQ(formatScientific(std::nan(""), 4, 2), "NaN");
}

// The middle numbers mean something else than in the suite above: first the decimals, then the
// largest number of integer digits that may still be written out.
class FixedOrScientificForm : public testing::TestWithParam<std::tuple<double, int, int, const char*>> {};

TEST_P(FixedOrScientificForm, ScientificOnlyBeyondTheIntegerDigits)
{
    const auto [value, decimals, maxIntegerDigits, expected] = GetParam();
    EXPECT_EQ(formatFixedOrScientific(value, decimals, maxIntegerDigits), expected);
}

// 223606797.75 has nine integer digits against a limit of eight, so it turns scientific with eight
// significant digits, the same number as the limit. The minus sign is not counted: -999999 still
// fits into six.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedOrScientificForm,
    testing::Values(std::tuple{223606.797749979, 0, 8, "223607"},
                    std::tuple{223606.797749979, 2, 8, "223606.80"},
                    std::tuple{99999999.994, 2, 8, "99999999.99"},
                    std::tuple{223606797.749979, 2, 8, "2.2360680E+08"},
                    std::tuple{-999999.0, 0, 6, "-999999"}, std::tuple{-1000029.0, 0, 6, "-1.00003E+06"},
                    // Rounding that adds a digit to the integer part counts.
                    std::tuple{999999.7, 0, 6, "1.00000E+06"}, std::tuple{-0.4, 0, 6, "0"}),
    [](const auto& tested) {
        // Both numbers belong in the name, since 223606.797749979 occurs with 0 and with 2
        // decimals.
        return caseName(std::get<0>(tested.param)) + "_decimals_" + std::to_string(std::get<1>(tested.param)) +
               "_integer_digits_" + std::to_string(std::get<2>(tested.param));
    });

/*
 * Checks two readers of numbers, a lenient one for typed text and a strict one for whole decimal
 * texts. The table of typed texts goes through one parameterised test, which expects either a
 * value or a refusal, an empty optional. The strict reader is checked directly, with its edge
 * cases at both ends of the range of a double.
 */
#include "core/field_value.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct TTypedCase {
    const char* text;
    std::optional<double> expected;  // nullopt: refused
};

// GoogleTest finds this through the type's namespace and prints the text of a failed case instead
// of its bytes.
void PrintTo(const TTypedCase& typed, std::ostream* out) { *out << '"' << typed.text << '"'; }

class TypedNumber : public testing::TestWithParam<TTypedCase> {};

TEST_P(TypedNumber, ReadsPointOrCommaAndRefusesTheRest)
{
    const std::optional<double> value = parseTypedNumber(GetParam().text);
    EXPECT_EQ(value, GetParam().expected);
    if (value) {
        EXPECT_TRUE(std::isfinite(*value));
    }
}

constexpr std::nullopt_t kRefused = std::nullopt;

// Grouping blanks must stand singly before groups of exactly three digits, after a short first
// group: "1 234" is 1234, while "1 00", "1000 000" and "1  000" are refused. A lone comma is the
// decimal sign, so "5," is 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumber,
    testing::Values(TTypedCase{"55.75", 55.75}, TTypedCase{"55,75", 55.75}, TTypedCase{"-97", -97},
                    TTypedCase{"+33", 33}, TTypedCase{"1e3", 1000}, TTypedCase{"1E+3", 1000},
                    TTypedCase{"2,5e-1", 0.25}, TTypedCase{",5", 0.5}, TTypedCase{"5,", 5},
                    TTypedCase{"  12", 12}, TTypedCase{"\t12", 12}, TTypedCase{" 12 ", 12},
                    TTypedCase{"-0,000001", -0.000001},
                    // As Russian texts write them: the minus sign U+2212 and
                    // thousands grouped by a blank or a (narrow) no-break space.
                    TTypedCase{"\u221295", -95}, TTypedCase{"1e\u22123", 0.001}, TTypedCase{"1 234", 1234},
                    TTypedCase{"1\u00a0000", 1000}, TTypedCase{"1\u202f000", 1000},
                    TTypedCase{"8 000,5", 8000.5}, TTypedCase{"\u22121 000 000", -1e6},
                    TTypedCase{"+12 345.25", 12345.25},
                    // Too small for a double: its nearest value.
                    TTypedCase{"1e-400", 0},
                    // Never a silent 0: these are not numbers.
                    TTypedCase{"", kRefused}, TTypedCase{"   ", kRefused}, TTypedCase{"1,234.5", kRefused},
                    TTypedCase{"1.234,5", kRefused}, TTypedCase{"1,2,3", kRefused},
                    TTypedCase{"inf", kRefused}, TTypedCase{"nan", kRefused},
                    TTypedCase{"1e999", kRefused}, TTypedCase{"0x10", kRefused}, TTypedCase{",", kRefused},
                    TTypedCase{"-", kRefused}, TTypedCase{"\u2212", kRefused}, TTypedCase{"1 00", kRefused},
                    TTypedCase{"12 3456", kRefused}, TTypedCase{"1000 000", kRefused},
                    TTypedCase{"1 000.5 5", kRefused}, TTypedCase{"1, 5", kRefused}, TTypedCase{"1  000", kRefused},
                    TTypedCase{"-\u2212 5", kRefused}, TTypedCase{"12abc", kRefused}, TTypedCase{"abc", kRefused},
                    TTypedCase{"١٢", kRefused}),
    [](const testing::TestParamInfo<TTypedCase>& tested) { return caseName(tested.param.text); });

TEST(DecimalNumber, WholeTextMustBeTheNumber)
{
    // 5.575 x 10 = 55.75; the exponent may have leading zeros.
    EXPECT_EQ(parseDecimalNumber("5.5750000000000000E+001"), 55.75);
    EXPECT_EQ(parseDecimalNumber("-9.7000000000000000E+001"), -97);
    EXPECT_EQ(parseDecimalNumber("1.7976931348623157E+308"), 1.7976931348623157e308);
    EXPECT_FALSE(parseDecimalNumber(" 1"));
    EXPECT_FALSE(parseDecimalNumber("1 "));
    EXPECT_FALSE(parseDecimalNumber("1,5"));
    EXPECT_FALSE(parseDecimalNumber("inf"));
    EXPECT_FALSE(parseDecimalNumber("nan"));
    // The largest double is about 1.7977e308, so this overflows and is refused, not turned into
    // infinity.
    EXPECT_FALSE(parseDecimalNumber("1.8e308"));
    EXPECT_FALSE(parseDecimalNumber(""));
    // The exponent doesn't fit 32 bits; a zero mantissa still gives 0, and so does a value far too
    // small.
    EXPECT_EQ(parseDecimalNumber("0e99999999999"), 0);
    EXPECT_EQ(parseDecimalNumber("0.00001e-99999999999"), 0);
}

TEST(DecimalNumber, NegativeZeroStaysZero)
{
    const auto value = parseDecimalNumber("-0");
    ASSERT_TRUE(value);
    // -0 and 0 compare equal, so either sign passes.
    EXPECT_EQ(*value, 0);
}

} // namespace

#include "core/field_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct TFieldCase {
    const char* text;
    double expected;
};

class FieldNumber : public testing::TestWithParam<TFieldCase> {};

TEST_P(FieldNumber, ReadsThePointFormOrZero)
{
    const double value = readFieldNumber(GetParam().text);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(value, GetParam().expected) << "text \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FieldNumber,
    testing::Values(TFieldCase{"55.75", 55.75}, TFieldCase{"-97", -97},
                    TFieldCase{"+33", 33}, TFieldCase{"1e3", 1000}, TFieldCase{"1E+3", 1000},
                    TFieldCase{"2.5e-1", 0.25}, TFieldCase{".5", 0.5}, TFieldCase{"5.", 5},
                    TFieldCase{"  12", 12}, TFieldCase{"\t12", 12},
                    // Anything else reads as 0.
                    TFieldCase{"55,75", 0}, TFieldCase{" 12 ", 0}, TFieldCase{"12 ", 0},
                    TFieldCase{"", 0}, TFieldCase{"   ", 0}, TFieldCase{"inf", 0},
                    TFieldCase{"-inf", 0}, TFieldCase{"Infinity", 0}, TFieldCase{"nan", 0},
                    TFieldCase{"NaN", 0}, TFieldCase{"1e999", 0}, TFieldCase{"-1e400", 0},
                    TFieldCase{"0x10", 0}, TFieldCase{"1e", 0}, TFieldCase{"e5", 0},
                    TFieldCase{".", 0}, TFieldCase{"-", 0}, TFieldCase{"+-1", 0},
                    TFieldCase{"1.2.3", 0}, TFieldCase{"12abc", 0}, TFieldCase{"١٢", 0},
                    // Too small for a double: its nearest value.
                    TFieldCase{"1e-400", 0}, TFieldCase{"0.0000e999999999999", 0}));

TEST(DecimalNumber, WholeTextMustBeTheNumber)
{
    EXPECT_EQ(parseDecimalNumber("5.5750000000000000E+001"), 55.75);
    EXPECT_EQ(parseDecimalNumber("-9.7000000000000000E+001"), -97);
    EXPECT_EQ(parseDecimalNumber("1.7976931348623157E+308"), 1.7976931348623157e308);
    EXPECT_FALSE(parseDecimalNumber(" 1"));
    EXPECT_FALSE(parseDecimalNumber("1 "));
    EXPECT_FALSE(parseDecimalNumber("1,5"));
    EXPECT_FALSE(parseDecimalNumber("inf"));
    EXPECT_FALSE(parseDecimalNumber("nan"));
    EXPECT_FALSE(parseDecimalNumber("1.8e308"));
    EXPECT_FALSE(parseDecimalNumber(""));
    EXPECT_EQ(parseDecimalNumber("0e99999999999"), 0);
    EXPECT_EQ(parseDecimalNumber("0.00001e-99999999999"), 0);
}

TEST(DecimalNumber, NegativeZeroStaysZero)
{
    const auto value = parseDecimalNumber("-0");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 0);
}

} // namespace

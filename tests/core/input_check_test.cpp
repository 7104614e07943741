/*
 * Checks the limits of the input fields and the check that guards a calculation. A table tries
 * values on, inside and beyond the limits, one field at a time. The later tests start from one
 * valid link, change a value and compare the text of the refusal, which a helper fetches by
 * catching the exception. The last test checks the great-circle distance by itself.
 */
#include "core/input_check.h"

#include "case_name.h"

#include "core/field_range.h"
#include "base/tav_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct TRangeCase {
    TInputField field;
    double value;
    bool accepted;
};

class FieldRangeBounds : public testing::TestWithParam<TRangeCase> {};

TEST_P(FieldRangeBounds, AcceptsExactlyTheStatedRange)
{
    const TRangeCase& c = GetParam();
    EXPECT_EQ(fieldRange(c.field).accepts(c.value), c.accepted)
        << fieldRange(c.field).caption << " " << c.value;
}

// The limits differ in kind: longitude takes -180 but not 180, antenna height takes 8000 but not
// 0. NaN must be refused too, though it is neither below nor above a limit.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FieldRangeBounds,
    testing::Values(TRangeCase{TInputField::latitude, 83, true},
                    TRangeCase{TInputField::latitude, -72, true},
                    TRangeCase{TInputField::latitude, 83.0001, false},
                    TRangeCase{TInputField::latitude, -72.0001, false},
                    TRangeCase{TInputField::latitude, 0, true},
                    TRangeCase{TInputField::longitude, 180, false},
                    TRangeCase{TInputField::longitude, -180, true},
                    TRangeCase{TInputField::longitude, 179.99999, true},
                    TRangeCase{TInputField::frequency, 0.03, true},
                    TRangeCase{TInputField::frequency, 0.0299, false},
                    TRangeCase{TInputField::frequency, 50, true},
                    TRangeCase{TInputField::frequency, 0, false},
                    TRangeCase{TInputField::txPower, 0, true},
                    TRangeCase{TInputField::txPower, 70.5, false},
                    TRangeCase{TInputField::antennaHeight, 0, false},
                    TRangeCase{TInputField::antennaHeight, 8000, true},
                    TRangeCase{TInputField::antennaHeight, 8000.1, false},
                    TRangeCase{TInputField::antennaGain, -10, true},
                    TRangeCase{TInputField::antennaGain, -10.5, false},
                    TRangeCase{TInputField::sensitivity, -150, true},
                    TRangeCase{TInputField::sensitivity, -50, true},
                    TRangeCase{TInputField::sensitivity, -49, false},
                    TRangeCase{TInputField::sensitivity, 0, false},
                    TRangeCase{TInputField::availability, 0.001, true},
                    TRangeCase{TInputField::availability, 99.999, true},
                    TRangeCase{TInputField::availability, 100, false},
                    TRangeCase{TInputField::availability, 0, false},
                    TRangeCase{TInputField::latitude, std::nan(""), false}),
    [](const testing::TestParamInfo<TRangeCase>& tested) {
        // The test's name takes the caption up to its first blank, dot or comma: "Частота, ГГц"
        // gives "Частота". Without such a sign find_first_of returns npos and substr keeps the
        // whole caption.
        const std::string_view caption = fieldRange(tested.param.field).caption;
        return caseName(caption.substr(0, caption.find_first_of(" .,"))) + "_" + caseName(tested.param.value);
    });

TEST(FieldRange, CaptionsAndWordsOfTheRange)
{
    EXPECT_EQ(fieldRange(TInputField::frequency).caption, "Частота, ГГц");
    EXPECT_EQ(fieldRange(TInputField::availability).caption, "Доступн., % времени");
    EXPECT_EQ(fieldRange(TInputField::longitude).describe(), "не меньше -180 и меньше 180");
    EXPECT_EQ(fieldRange(TInputField::antennaHeight).describe(), "больше 0 и не больше 8000");
    EXPECT_EQ(allFieldRanges().size(), 8u);
    // The ranges must stand in the order of the enum, so a field added or moved in one of the two
    // places only fails here.
    for (std::size_t i = 0; i < allFieldRanges().size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(allFieldRanges()[i].field), i);
}

// A valid link: the "СМВ" band stations, about 16.6 km apart.
TInputData validInput()
{
    TInputData d;
    d.latitude = {0, 54.8572, 54.8662};
    d.longitude = {0, 37.03161, 37.292258};
    d.frequencyGHz = {0, 5.25, 6.4};
    d.txPowerDbm = {0, 30, 30};
    d.antennaHeightM = {0, 12, 30};
    d.antennaGainDbi = {0, 15, 15};
    d.sensitivityDbm = {0, -85, -85};
    d.availabilityPercent = 99.5;
    return d;
}

// An accepted input gives an empty text, in which find() returns npos, so the searches below fail
// when nothing is refused. Exceptions of other types pass through and fail the test.
std::string refusal(const TInputData& d)
{
    try {
        checkInputForCalculation(d);
    } catch (const TavError& e) {
        return e.what();
    }
    return "";
}

TEST(InputCheck, ValidInputPasses)
{
    EXPECT_NO_THROW(checkInputForCalculation(validInput()));
}

TEST(InputCheck, StationZeroIsNotChecked)
{
    TInputData d = validInput();
    // Both values are outside their ranges, and at index 1 or 2 they would be refused.
    d.frequencyGHz[0] = 0;
    d.latitude[0] = 500;
    EXPECT_NO_THROW(checkInputForCalculation(d));
}

TEST(InputCheck, OutOfRangeValueNamesFieldStationAndRange)
{
    TInputData d = validInput();
    d.antennaHeightM[2] = 0;
    EXPECT_EQ(refusal(d), "Поле «Высота ант., м» станции 2: значение 0 вне допустимого диапазона "
                          "(больше 0 и не больше 8000). Расчет не выполнен.");

    // Each case starts again from valid input, so only one value is wrong at a time. Availability
    // is common to both stations, and its message names no station.
    d = validInput();
    d.availabilityPercent = 100;
    EXPECT_EQ(refusal(d), "Поле «Доступн., % времени»: значение 100 вне допустимого диапазона "
                          "(не меньше 0.001 и не больше 99.999). Расчет не выполнен.");

    d = validInput();
    d.longitude[1] = 180;
    EXPECT_NE(refusal(d).find("«Долгота» станции 1"), std::string::npos);

    d = validInput();
    d.sensitivityDbm[1] = std::numeric_limits<double>::infinity();
    EXPECT_NE(refusal(d).find("«Реал. чувств., дБм» станции 1"), std::string::npos);
}

TEST(InputCheck, StationsCloserThanFiftyMetresAreRefused)
{
    TInputData d = validInput();
    d.latitude[2] = d.latitude[1];
    d.longitude[2] = d.longitude[1];
    EXPECT_NE(refusal(d).find("не меньше 0.05 км"), std::string::npos) << refusal(d);

    // 0.04 km north of station 1 is refused, 0.06 km passes.
    const double kmPerDegree = 6371 * M_PI / 180;
    // Moving along the meridian needs no cosine of the latitude: a degree is 6371 x pi / 180 =
    // 111.195 km, so 0.04 km is about 0.00036 degrees.
    d.latitude[2] = d.latitude[1] + 0.04 / kmPerDegree;
    EXPECT_NE(refusal(d).find("0.040 км"), std::string::npos) << refusal(d);
    d.latitude[2] = d.latitude[1] + 0.06 / kmPerDegree;
    EXPECT_NO_THROW(checkInputForCalculation(d));
}

TEST(GreatCircle, MatchesKnownLengths)
{
    // Along the meridian 0.1 x 111.195 = 11.1195 km; along the parallel of 55 degrees about 0.2 x
    // 111.195 x cos 55 = 12.7558 km.
    EXPECT_NEAR(greatCircleDistanceKm(55, 37, 55.1, 37), 11.1195, 1e-4);
    EXPECT_NEAR(greatCircleDistanceKm(55, 37, 55, 37.2), 12.7558, 1e-4);
    // Equal points must give exactly 0, with no rounding left over and no NaN.
    EXPECT_EQ(greatCircleDistanceKm(55, 37, 55, 37), 0);
}

} // namespace

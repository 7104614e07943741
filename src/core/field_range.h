#pragma once
// The accepted range of each numeric input field, as the fields check it when the
// user leaves them and as a calculation checks values that came from a file.
// Constant data; thread-safe.

#include <span>
#include <string>
#include <string_view>

enum class TInputField {
    latitude,
    longitude,
    frequency,
    txPower,
    antennaHeight,
    antennaGain,
    sensitivity,
    availability,
};

struct TFieldRange {
    TInputField field;
    std::string_view caption;  // the row caption of the input panel
    double min;
    double max;
    bool minIncluded;
    bool maxIncluded;

    bool accepts(double value) const;  // false for NaN
    // The range in words, e.g. "не меньше -180 и меньше 180".
    std::string describe() const;
};

const TFieldRange& fieldRange(TInputField field);
std::span<const TFieldRange> allFieldRanges();

/*
 * Holds the limits of the input fields in one constant table, together with the test of a value
 * against them and their wording for messages. Callers get references or a span into that table,
 * which stays valid for the whole run.
 */
#include "core/field_range.h"

#include "core/number_format.h"

#include <array>

namespace {

// The rows must stand in the order of TInputField, because fieldRange uses the enumerator's value
// as the index.
constexpr std::array<TFieldRange, 8> kRanges{{
    {TInputField::latitude, "Широта", -72, 83, true, true},
    {TInputField::longitude, "Долгота", -180, 180, true, false},
    {TInputField::frequency, "Частота, ГГц", 0.03, 50, true, true},
    {TInputField::txPower, "Мощн. ПРД, дБм", 0, 70, true, true},
    {TInputField::antennaHeight, "Высота ант., м", 0, 8000, false, true},
    {TInputField::antennaGain, "Эфф. КУ ант., дБи", -10, 70, true, true},
    {TInputField::sensitivity, "Реал. чувств., дБм", -150, -50, true, true},
    {TInputField::availability, "Доступн., % времени", 0.001, 99.999, true, true},
}};

} // namespace

bool TFieldRange::accepts(double value) const
{
    // Every comparison with NaN is false, so NaN fails here whichever bounds are included.
    const bool aboveMin = minIncluded ? value >= min : value > min;
    const bool belowMax = maxIncluded ? value <= max : value < max;
    return aboveMin && belowMax;
}

std::string TFieldRange::describe() const
{
    return std::string(minIncluded ? "не меньше " : "больше ") + formatGeneral(min) + " и " +
           (maxIncluded ? "не больше " : "меньше ") + formatGeneral(max);
}

const TFieldRange& fieldRange(TInputField field)
{
    return kRanges[static_cast<std::size_t>(field)];
}

std::span<const TFieldRange> allFieldRanges()
{
    return kRanges;
}

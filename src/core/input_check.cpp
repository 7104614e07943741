/*
 * Refuses input outside the accepted ranges before a calculation starts, throwing TavError at the
 * first value that fails. Station fields are checked through a table of member pointers, then the
 * availability, and last the distance between the stations.
 */
#include "core/input_check.h"

#include "core/field_range.h"
#include "core/number_format.h"
#include "base/tav_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// Radius of the spherical Earth used for distances; one degree of arc comes to about 111.19 km.
constexpr double kEarthRadiusKm = 6371;

// The per-station fields of the input panel and where TInputData holds them.
struct TStationField {
    TInputField field;
    // A pointer to member, so one loop can read the same field from any TInputData.
    TInputData::PerStation TInputData::*values;
};

// Availability is absent because the link has one value of it, not one per station.
constexpr std::array<TStationField, 7> kStationFields{{
    {TInputField::latitude, &TInputData::latitude},
    {TInputField::longitude, &TInputData::longitude},
    {TInputField::frequency, &TInputData::frequencyGHz},
    {TInputField::txPower, &TInputData::txPowerDbm},
    {TInputField::antennaHeight, &TInputData::antennaHeightM},
    {TInputField::antennaGain, &TInputData::antennaGainDbi},
    {TInputField::sensitivity, &TInputData::sensitivityDbm},
}};

// `owner` follows the caption directly, so it starts with a blank, or is empty for a value that
// belongs to no station.
void requireInRange(const TFieldRange& range, double value, const std::string& owner)
{
    if (range.accepts(value))
        return;
    throw TavError("Поле «" + std::string(range.caption) + "»" + owner + ": значение " +
                   formatGeneral(value) + " вне допустимого диапазона (" + range.describe() +
                   "). Расчет не выполнен.");
}

} // namespace

double greatCircleDistanceKm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg)
{
    constexpr double toRadians = std::numbers::pi / 180;
    const double phi1 = lat1Deg * toRadians;
    const double phi2 = lat2Deg * toRadians;
    const double deltaLambda = (lon2Deg - lon1Deg) * toRadians;
    const double cosTheta = std::cos(phi1) * std::cos(phi2) * std::cos(deltaLambda) +
                            std::sin(phi1) * std::sin(phi2);
    // For coincident or opposite points rounding can push the cosine just past 1 or -1, where acos
    // would return NaN; the clamp keeps it in the domain.
    return std::acos(std::clamp(cosTheta, -1.0, 1.0)) * kEarthRadiusKm;
}

void checkInputForCalculation(const TInputData& input)
{
    // Stations are indexed 1 and 2, and a field is checked for both before the next one.
    for (const TStationField& stationField : kStationFields)
        for (std::size_t station = 1; station <= 2; ++station)
            requireInRange(fieldRange(stationField.field), (input.*stationField.values)[station],
                           " станции " + std::to_string(station));
    requireInRange(fieldRange(TInputField::availability), input.availabilityPercent, "");

    const double distanceKm = greatCircleDistanceKm(input.latitude[1], input.longitude[1],
                                                    input.latitude[2], input.longitude[2]);
    // Relies on the range checks above: a NaN coordinate would make this comparison false and slip
    // through, but it has already been refused there. A distance equal to the minimum is accepted.
    if (distanceKm < kMinStationDistanceKm)
        throw TavError("Станции находятся на расстоянии " + formatFixed(distanceKm, 3) +
                       " км друг от друга, а для расчета нужно не меньше " +
                       formatGeneral(kMinStationDistanceKm) + " км. Расчет не выполнен.");
}

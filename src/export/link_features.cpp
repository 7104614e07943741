/*
 * Flattens one calculated link into three features: a point for each station and the path between
 * them. All three carry the link-wide input and the full results, so each can be read alone.
 * `TPropertyList` gathers the named values in call order, which becomes the property order of the
 * feature.
 */
#include "export/link_features.h"

#include <array>
#include <span>
#include <string_view>

#include "core/link_result_fields.h"

namespace {

// Indexed by direction, 1 or 2; element 0 is a placeholder because per-direction arrays leave
// their first element unused here.
constexpr std::array<std::string_view, 3> kDirectionSuffix{"", "12", "21"};

class TPropertyList {
public:
    void add(std::string_view name, TPropertyValue value)
    {
        properties_.push_back({std::string(name), std::move(value)});
    }
    void add(std::string_view name, double value) { add(name, TPropertyValue(value)); }
    // Both directions of a per-direction result.
    template <class T>
    void add(std::string_view name, const std::array<T, 3>& perDirection)
    {
        // Starts at 1 to skip element 0. A result "x" becomes "x12" from element 1 and "x21" from
        // element 2.
        for (std::size_t d = 1; d <= 2; ++d)
            add(std::string(name) + std::string(kDirectionSuffix[d]), perDirection[d]);
    }
    // Without this overload an `int` would convert to `double` and be exported as a real.
    void add(std::string_view name, int value) { add(name, TPropertyValue(std::int64_t{value})); }

    // Moves the list out, so call it last.
    std::vector<TFeatureProperty> take() { return std::move(properties_); }

private:
    std::vector<TFeatureProperty> properties_;
};

void addLinkInput(TPropertyList& list, const TInputData& in)
{
    list.add("season", static_cast<int>(in.season));
    list.add("availabilityPercent", in.availabilityPercent);
    list.add("polarisation", in.polarisation);
    list.add("spectrumWidthMHz", in.spectrumWidthMHz);
    list.add("signalBase", in.signalBase);
}

void addResults(TPropertyList& list, const TLinkResults& results)
{
    // The generic lambda lets the value's type choose the overload: a three-element array yields
    // two properties, a single value one.
    visitLinkResults(results, [&list](std::string_view name, const auto& value) { list.add(name, value); });
}

TLinkFeature stationFeature(const TInputData& in, const TLinkResults& results, std::size_t s)
{
    TPropertyList list;
    list.add("name", in.stationName[s]);
    list.add("station", static_cast<int>(s));
    list.add("latitude", in.latitude[s]);
    list.add("longitude", in.longitude[s]);
    list.add("frequencyGHz", in.frequencyGHz[s]);
    list.add("txPowerDbm", in.txPowerDbm[s]);
    list.add("antennaHeightM", in.antennaHeightM[s]);
    list.add("antennaGainDbi", in.antennaGainDbi[s]);
    list.add("sensitivityDbm", in.sensitivityDbm[s]);
    addLinkInput(list, in);
    addResults(list, results);
    return {{{in.latitude[s], in.longitude[s]}}, list.take(), {}};
}

// A row counts as empty only when all four fields are zero; one starting at 0 km with a height is
// kept.
bool isEmptyRow(const TObstacle& o) { return o.startKm == 0 && o.heightM == 0 && o.endKm == 0 && o.kind == 0; }

void addObstacles(TPropertyList& list, std::span<const TObstacle> rows)
{
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (isEmptyRow(rows[k]))
            continue;
        // Numbers come from the row's position, not from a count of filled rows: with row 2 empty,
        // rows 1 and 3 give "obstacle1…" and "obstacle3…".
        const std::string prefix = "obstacle" + std::to_string(k + 1);
        list.add(prefix + "StartKm", rows[k].startKm);
        list.add(prefix + "EndKm", rows[k].endKm);
        list.add(prefix + "HeightM", rows[k].heightM);
        list.add(prefix + "Kind", rows[k].kind);
    }
}

TLinkFeature pathFeature(const TInputData& in, const TLinkResults& results)
{
    TPropertyList list;
    list.add("name", in.stationName[1] + " — " + in.stationName[2]);
    addLinkInput(list, in);
    addResults(list, results);
    addObstacles(list, in.obstacles);
    // The line runs from station 1 to station 2, the order of the names in its title.
    return {{{in.latitude[1], in.longitude[1]}, {in.latitude[2], in.longitude[2]}}, list.take(), {}};
}

} // namespace

std::vector<TLinkFeature> linkFeatures(const TInputData& input, const TLinkResults& results)
{
    return {stationFeature(input, results, 1), stationFeature(input, results, 2), pathFeature(input, results)};
}

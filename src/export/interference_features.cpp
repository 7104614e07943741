/*
 * Translates receiver records into GIS properties and interfering pairs into line features. Absent
 * values travel as empty optionals and are dropped where properties are appended, so a missing
 * figure never turns into a zero. Link lines take their cells through `receiverCells`; a pair's
 * line is built whole by `pairFeature`, which also colours it.
 */
#include "export/interference_features.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "interference/interference_class.h"
#include "interference/interference_output.h"

namespace {

constexpr double kPairLineWidthPx = 2;

// A linear scan, enough for the short property list of one line.
bool hasProperty(const std::vector<TFeatureProperty>& properties, const std::string& name)
{
    return std::any_of(properties.begin(), properties.end(), [&](const auto& p) { return p.name == name; });
}

struct TReceiverCell {
    const char* name;
    std::optional<TPropertyValue> value;
};

std::optional<TPropertyValue> realValue(const std::optional<double>& value)
{
    return value ? std::optional<TPropertyValue>(*value) : std::nullopt;
}

// Presence is passed apart from the number because the argument is evaluated either way; the 0
// that callers give for a missing pair is discarded here.
std::optional<TPropertyValue> wholeValue(bool present, long long value)
{
    return present ? std::optional<TPropertyValue>(static_cast<std::int64_t>(value)) : std::nullopt;
}

// Cells are listed in output order. A refused receiver keeps its status, while the figures guarded
// by `ok` come out empty.
std::vector<TReceiverCell> receiverCells(const TReceiverRecord& r)
{
    const bool ok = r.ok;
    // The worst pair counts only if the receiver was computed and has a total interference;
    // otherwise the pointer is null and each cell drawn from it stays empty.
    const TKeptPair* worst = ok && r.interferenceDbm && r.worst ? &*r.worst : nullptr;
    return {
        {"noiseDbm", realValue(ok ? std::optional(r.noiseDbm) : std::nullopt)},
        {"interferenceDbm", realValue(ok ? r.interferenceDbm : std::nullopt)},
        {"iOverNDb", realValue(r.iOverNDb())},
        {"thresholdDegradationDb", realValue(ok ? std::optional(r.thresholdDegradationDb) : std::nullopt)},
        {"marginDb", realValue(ok ? std::optional(r.marginDb) : std::nullopt)},
        {"marginAfterInterferenceDb", realValue(r.marginAfterInterferenceDb())},
        {"worstInterfererRow", wholeValue(worst != nullptr, worst ? worst->interfererLine : 0)},
        {"worstInterfererStation", wholeValue(worst != nullptr, worst ? worst->interfererStation : 0)},
        {"worstInterfererDbm", realValue(worst ? std::optional(worst->interferenceDbm) : std::nullopt)},
        {"shortTermInterferenceDbm", realValue(worst ? worst->interferenceShortDbm : std::nullopt)},
        {"cOverIShortDb", realValue(worst ? r.cOverIShortDb : std::nullopt)},
        {"pairsEvaluated", wholeValue(ok, static_cast<long long>(r.pairsEvaluated))},
        {"pairsPruned", wholeValue(ok, static_cast<long long>(r.pairsPruned))},
        {"interferenceStatus", TPropertyValue(r.status)},
    };
}

}  // namespace

void addInterferenceProperties(std::vector<TFeatureProperty>& properties, std::span<const TReceiverRecord> receivers)
{
    for (const TReceiverRecord& receiver : receivers)
        for (const TReceiverCell& cell : receiverCells(receiver)) {
            const std::string name = cell.name + directionText(receiver.direction);
            // The first property of a name wins: if the line already carries "marginDb12" from the
            // link's results, the receiver's value is skipped and no duplicate column arises.
            if (cell.value && !hasProperty(properties, name))
                properties.push_back({name, *cell.value});
        }
}

// One receiver without a margin makes the whole answer empty, so a link is not judged by its other
// direction alone. Margins of 12 and 7.5 dB give 7.5; an empty span gives nullopt.
std::optional<double> worseMarginAfterInterferenceDb(std::span<const TReceiverRecord> receivers)
{
    std::optional<double> worse;
    for (const TReceiverRecord& receiver : receivers) {
        const std::optional<double> margin = receiver.marginAfterInterferenceDb();
        if (!margin)
            return std::nullopt;
        worse = std::min(worse.value_or(*margin), *margin);
    }
    return worse;
}

std::string hexColour(TMarginColour colour)
{
    // Eight characters hold "#", six digits and the terminating zero: red 255, green 128, blue 0
    // gives "#FF8000".
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text.data();
}

TLinkFeature pairFeature(const TReceiverRecord& receiver, const TKeptPair& pair, const TPairEnds& ends)
{
    // Both levels are in dBm, so the ratio is their difference: -100 dBm over noise of -110 dBm
    // gives 10 dB. The same number is exported and picks the line's colour.
    const double iOverNDb = pair.interferenceDbm - receiver.noiseDbm;
    const auto optional = [](const std::optional<double>& v) { return realValue(v); };
    TLinkFeature feature{{ends.interferer, ends.receiver}, {}, {}};
    auto& p = feature.properties;
    p.push_back({"name", ends.interfererName + " → " + ends.receiverName});
    p.push_back({"interfererRow", std::int64_t{pair.interfererLine}});
    p.push_back({"interfererStation", std::int64_t{pair.interfererStation}});
    p.push_back({"victimRow", std::int64_t{receiver.line}});
    p.push_back({"victimDirection", directionText(receiver.direction)});
    // The list gives plain and optional figures one type, so a missing short-term value is skipped
    // by the same loop that writes the rest.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, std::optional<TPropertyValue>>>{
             {"distanceKm", pair.distanceKm},
             {"lossLongDb", pair.lossLongDb},
             {"lossShortDb", optional(pair.lossShortDb)},
             {"txAntennaLossDb", pair.txAntennaLossDb},
             {"rxAntennaLossDb", pair.rxAntennaLossDb},
             {"fdrDb", pair.fdrDb},
             {"xpdDb", pair.xpdDb},
             {"interferenceDbm", pair.interferenceDbm},
             {"interferenceShortDbm", optional(pair.interferenceShortDbm)},
             {"iOverNDb", iOverNDb}})
        if (value)
            p.push_back({name, *value});
    // Colour and width go out as ordinary properties; the feature's style string stays empty.
    p.push_back({"stroke", hexColour(iOverNClassOf(iOverNDb).colour)});
    p.push_back({"stroke-width", kPairLineWidthPx});
    return feature;
}

/*
 * Turns a finished receiver into text: its result row, as CSV or JSON, and one CSV line for each
 * pair it lists. resultCells gives the numeric columns, and the header, the CSV row and the JSON
 * row all walk it, so names and values stay in step. Row, direction, station name, status and
 * warnings are written around those cells by each of the three, so a change to them must be made
 * in all three places. The format chosen at construction is the sole state.
 */
#include "interference/interference_output.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/data_warnings.h"
#include "io/json_object.h"
#include "io/json_text.h"
#include "network/csv_text.h"

namespace {

// One result cell; nullopt is empty. Whole cells hold lines, stations and counts.
struct TCell {
    std::string name;
    std::optional<double> value;
    bool whole = false;
};

// Both arguments are evaluated before the call, so a value behind a null pointer or an empty
// optional needs its own guard at the call, as resultCells does with a dummy 0.
std::optional<double> present(bool known, double value) { return known ? std::optional(value) : std::nullopt; }

// A refused receiver gets every cell empty but still present, so the column count never changes.
// One without interference keeps its noise, margins and pair counts and leaves the interference
// cells empty.
std::vector<TCell> resultCells(const TReceiverInterference& r) {
    const bool computed = r.error.empty();
    const bool interfered = computed && r.interferenceDbm.has_value();
    const auto* worst = interfered && r.worst ? &*r.worst : nullptr;
    return {
        {"receiveFrequencyGHz", present(computed, r.receiveFrequencyGHz)},
        {"noiseDbm", present(computed, r.noiseDbm)},
        {"interferenceDbm", interfered ? r.interferenceDbm : std::nullopt},
        {"iOverNDb", present(interfered, interfered ? r.iOverNDb() : 0)},
        {"thresholdDegradationDb", present(computed, r.thresholdDegradationDb)},
        {"marginDb", present(computed, r.marginDb)},
        {"marginAfterInterferenceDb", present(computed, r.marginAfterInterferenceDb())},
        {"worstInterfererRow", present(worst, worst ? worst->interferer->line : 0), true},
        {"worstInterfererStation", present(worst, worst ? worst->interferer->station : 0), true},
        {"worstInterfererDbm", present(worst, worst ? worst->interferenceDbm : 0)},
        {"shortTermInterferenceDbm", worst ? worst->interferenceShortDbm : std::nullopt},
        {"cOverIShortDb", worst ? r.cOverIShortDb() : std::nullopt},
        {"pairsEvaluated", present(computed, static_cast<double>(r.pairsEvaluated)), true},
        {"pairsPruned", present(computed, static_cast<double>(r.pairsPruned)), true},
    };
}

// Whole cells are cast to an integer first: std::to_string of the double 12 would give "12.000000"
// instead of "12".
std::string cellText(const TCell& cell) {
    if (!cell.value) return {};
    return cell.whole ? std::to_string(static_cast<long long>(*cell.value)) : formatRoundTrip(*cell.value);
}

// The order must match the fields in pairLine, which are listed by hand.
const std::vector<std::string> kPairColumns{
    "interfererRow", "interfererStation", "victimRow", "victimDirection", "distanceKm",
    "lossLongDb", "lossShortDb", "txAntennaLossDb", "rxAntennaLossDb", "fdrDb",
    "xpdDb", "interferenceDbm", "interferenceShortDbm"};

std::string pairLine(const TReceiverInterference& r, const TPairInterference& p) {
    const auto real = [](const std::optional<double>& v) { return v ? formatRoundTrip(*v) : std::string(); };
    return csvLine({std::to_string(p.interferer->line), std::to_string(p.interferer->station), std::to_string(r.line),
                    directionText(r.direction), formatRoundTrip(p.distanceKm), formatRoundTrip(p.lossLongDb),
                    real(p.lossShortDb), formatRoundTrip(p.txAntennaLossDb), formatRoundTrip(p.rxAntennaLossDb),
                    formatRoundTrip(p.fdrDb), formatRoundTrip(p.xpdDb), formatRoundTrip(p.interferenceDbm),
                    real(p.interferenceShortDbm)});
}

std::string csvRow(const TReceiverInterference& r) {
    std::vector<std::string> fields{std::to_string(r.line), directionText(r.direction), r.stationName};
    for (const TCell& cell : resultCells(r)) fields.push_back(cellText(cell));
    fields.push_back(receiverStatus(r));
    fields.push_back(joinedWarnings(r.warnings));
    return csvLine(fields);
}

// An empty cell, whole or real, is handed over as NaN, so its key stays in every row. Whole cells
// with a value go in as integers.
std::string jsonRow(const TReceiverInterference& r) {
    TJsonObject o;
    o.add("row", std::int64_t{r.line});
    o.add("direction", directionText(r.direction));
    o.add("stationName", r.stationName);
    for (const TCell& cell : resultCells(r)) {
        if (cell.whole && cell.value)
            o.add(cell.name, static_cast<std::int64_t>(*cell.value));
        else
            o.add(cell.name, cell.value.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    o.add("status", receiverStatus(r));
    o.add("warnings", std::span<const std::string>(r.warnings));
    return o.line() + "\n";
}

}  // namespace

// Expects 1 or 2; whatever is not 1 reads as "21".
std::string directionText(int direction) { return direction == 1 ? "12" : "21"; }

// The names come from the cells of a default receiver, whose values are dropped. JSON lines carry
// their names in each row and need no header.
std::string TInterferenceOutput::header() const {
    if (format_ == TBatchFormat::jsonLines) return {};
    std::vector<std::string> names{"row", "direction", "stationName"};
    for (const TCell& cell : resultCells(TReceiverInterference{})) names.push_back(cell.name);
    names.emplace_back("status");
    names.emplace_back("warnings");
    return csvLine(names);
}

std::string TInterferenceOutput::pairsHeader() { return csvLine(kPairColumns); }

// The ok and warned flags go with the row, and pairs stays an empty string when the receiver lists
// none.
TReceiverText TInterferenceOutput::text(const TReceiverInterference& receiver) const {
    TReceiverText text;
    text.row.text = format_ == TBatchFormat::csv ? csvRow(receiver) : jsonRow(receiver);
    text.row.ok = receiver.error.empty();
    text.row.warned = !receiver.warnings.empty();
    for (const TPairInterference& pair : receiver.listed) text.pairs += pairLine(receiver, pair);
    return text;
}

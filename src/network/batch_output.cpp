/*
 * Turns one link's row and its calculated output into a line of text, CSV or JSON, by the format
 * the object was built with. The CSV header, the CSV row and the JSON row take their result names
 * from one walk over the link results, so names and values keep the same order. row() picks the
 * form, and rowText() wraps it for the network run, adding whether the link succeeded and whether
 * it has warnings.
 */
#include "network/batch_output.h"

#include <array>
#include <utility>

#include "core/data_warnings.h"
#include "core/link_result_fields.h"
#include "base/tav_error.h"
#include "io/json_object.h"
#include "io/json_text.h"
#include "network/csv_text.h"

namespace {

using TResultCell = std::pair<std::string, double>;  // column name, value

// Per-direction values: element 1 is 1->2, element 2 is 2->1.
template <class T>
void addDirections(std::vector<TResultCell>& cells, std::string_view name, const std::array<T, 3>& values) {
    cells.emplace_back(std::string(name) + "12", static_cast<double>(values[1]));
    cells.emplace_back(std::string(name) + "21", static_cast<double>(values[2]));
}

// Every result of the link as one named value per column.
std::vector<TResultCell> resultCells(const TLinkResults& results) {
    std::vector<TResultCell> cells;
    // The visitor gets a plain double or a per-direction array and tells them apart at compile
    // time: a double named "x" gives one cell "x", an array gives "x12" and "x21".
    visitLinkResults(results, [&cells](std::string_view name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
            cells.emplace_back(std::string(name), value);
        else
            addDirections(cells, name, value);
    });
    return cells;
}

constexpr const char* kRowColumn = "row";
constexpr const char* kStatusColumn = "status";
constexpr const char* kWarningsColumn = "warnings";

std::string warningsCell(const TNetworkLinkOutput* output) {
    return output ? joinedWarnings(output->warnings) : std::string();
}

}  // namespace

TBatchFormat batchFormatOf(const std::filesystem::path& file) {
    // The match is exact, case included: "out.csv" passes, while "out.CSV" or a name without an
    // extension reaches the throw.
    if (file.extension() == ".csv") return TBatchFormat::csv;
    if (file.extension() == ".jsonl") return TBatchFormat::jsonLines;
    throw TavError("Параметр «--out»: «" + file.string() + "» — имя файла должно оканчиваться на .csv или .jsonl.");
}

std::string TBatchOutput::header() const {
    if (format_ == TBatchFormat::jsonLines) return {};
    std::vector<std::string> names{kRowColumn};
    names.insert(names.end(), inputColumns_.begin(), inputColumns_.end());
    // Only the names are used, so default results will do; csvRow() walks the same fields, which
    // keeps names above their values.
    for (const TResultCell& cell : resultCells(TLinkResults{})) names.push_back(cell.first);
    names.emplace_back(kStatusColumn);
    names.emplace_back(kWarningsColumn);
    return csvLine(names, dialect_.separator);
}

std::string TBatchOutput::row(const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) const {
    return format_ == TBatchFormat::csv ? csvRow(link, output, status) : jsonRow(link, output, status);
}

TResultRowText TBatchOutput::rowText() const {
    return [this](const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) {
        return TResultRow{row(link, output, status), status == kLinkOkStatus, output && !output->warnings.empty()};
    };
}

std::string TBatchOutput::csvRow(const TLinkRow& link, const TNetworkLinkOutput* output,
                                 const std::string& status) const {
    std::vector<std::string> fields{std::to_string(link.line)};
    // A short row is padded with empty fields and surplus fields are dropped, so the result
    // columns start at the same place: with three input columns, a row of two fields gets one
    // empty field.
    for (std::size_t k = 0; k < inputColumns_.size(); ++k)
        fields.push_back(k < link.fields.size() ? link.fields[k] : std::string());
    // Without output the default results are walked just for their number of cells, so "status"
    // stays in its column.
    for (const TResultCell& cell : resultCells(output ? output->results : TLinkResults{}))
        fields.push_back(output ? dialect_.number(formatRoundTrip(cell.second)) : std::string());
    fields.push_back(status);
    fields.push_back(warningsCell(output));
    return csvLine(fields, dialect_.separator);
}

std::string TBatchOutput::jsonRow(const TLinkRow& link, const TNetworkLinkOutput* output,
                                  const std::string& status) const {
    TJsonObject o;
    o.add(kRowColumn, std::int64_t{link.line});
    for (std::size_t k = 0; k < inputColumns_.size(); ++k)
        o.add(inputColumns_[k], k < link.fields.size() ? link.fields[k] : std::string());
    // Unlike a CSV row, an object for a link without output leaves the result names out.
    if (output)
        for (const auto& [name, value] : resultCells(output->results)) o.add(name, value);
    o.add(kStatusColumn, status);
    o.add(kWarningsColumn, std::span<const std::string>(output ? output->warnings : std::vector<std::string>{}));
    if (output && !output->marginSeries.empty()) {
        TJsonObject margins;
        for (const TChartSeries& s : output->marginSeries) margins.add(s.name, std::span<const TChartPoint>(s.points));
        o.add("marginChart", margins);
    }
    return o.line() + "\n";
}

#pragma once
// The result table of a table of links, one row per link:
//   CSV         "row" (the link's line in the input table), the input columns
//               as written, every link result under the name of the JSON
//               report of tav-calc (link_result_fields.h) with 12 or 21 at the
//               end of a per-direction value ("marginDb12", "marginDb21"), and
//               "status": "ok" or the link's error message, and "warnings":
//               the warnings about the link's data that a single calculation
//               prints (data_warnings.h), one after the other, empty when
//               none or when the link failed. Reals with 17
//               significant digits; the result columns of a failed link are
//               empty. Written in the dialect of the input table
//               (csv_text.h): a table saved with semicolons gets its results
//               with semicolons and decimal commas, so they open in the same
//               spreadsheet.
//   JSON lines  one object per line with the same names and values (input
//               values as strings, "warnings" a list), and "marginChart" (link_report.h) when the
//               margin chart was computed.
// Pure functions of their arguments; thread-safe.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "network/csv_text.h"
#include "network/network_run.h"

enum class TBatchFormat { csv, jsonLines };

// The form of a result file: what a reader of it needs to know.
struct TResultLayout {
    TBatchFormat format = TBatchFormat::csv;
    std::string header;  // the CSV header line; empty for JSON lines
    TCsvDialect dialect;
    int rowsPerLine = 1;  // rows each table line gives (a result is kept only with all of them)
};

// A CSV row's "status", counted from its end: "warnings" follows it.
inline constexpr std::size_t kCsvStatusFromEnd = 2;

// The format of a result file by its name: .csv or .jsonl. Throws TavError
// naming the --out file for any other.
TBatchFormat batchFormatOf(const std::filesystem::path& file);

class TBatchOutput {
public:
    TBatchOutput(TBatchFormat format, std::vector<std::string> inputColumns, TCsvDialect dialect = {})
        : format_(format), inputColumns_(std::move(inputColumns)), dialect_(dialect) {}

    // The header line of a CSV table; empty for JSON lines.
    std::string header() const;
    TResultLayout layout() const { return {format_, header(), dialect_}; }
    // The line of one link, ending with a line feed.
    std::string row(const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) const;
    // row() for TNetworkRun, marked ok when the status is "ok". The output must
    // outlive the function.
    TResultRowText rowText() const;

private:
    std::string csvRow(const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) const;
    std::string jsonRow(const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) const;

    TBatchFormat format_;
    std::vector<std::string> inputColumns_;
    TCsvDialect dialect_;
};

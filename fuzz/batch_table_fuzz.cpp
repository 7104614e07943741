// The table of "tav-calc batch" on any bytes, run with the defaults of
// "link.dat" in the work folder of calc_work_folder.h. Besides the outcome
// properties of every run: every record of a table that splits into records
// is written back as a CSV line that reads as the same record, and a table
// that is accepted gives a result table of its header and one row per link.

#include <fstream>
#include <sstream>

#include "network/csv_text.h"
#include "support/calc_work_folder.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void requireRecordsRoundTrip(const std::vector<TCsvRecord>& records)
{
    for (const TCsvRecord& record : records) {
        std::string error;
        const auto again = parseCsv(csvLine(record.fields), error);
        requireProperty(again && again->size() == 1 && again->front().fields == record.fields,
                        "a table record written as a CSV line reads back differently");
    }
}

std::string fileText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string table = bytesText(data, size);
    // The byte-order mark that spreadsheets write is not part of the table.
    const std::string_view content = std::string_view(table).starts_with(kByteOrderMark)
                                         ? std::string_view(table).substr(kByteOrderMark.size())
                                         : std::string_view(table);
    std::string error;
    const auto records = parseCsv(content, error);
    if (records)
        requireRecordsRoundTrip(*records);

    prepareCalcWorkFolder();
    writeWorkFile("links.csv", table);
    const TCalcOutcome outcome = runCalcChecked(
        {"batch", "links.csv", "--defaults", "link.dat", "--threads", "1", "--out", "results.csv"});
    if (outcome.status != 0)
        return 0;
    requireProperty(records.has_value(), "a table that does not split into records is accepted");
    const auto results = parseCsv(fileText("results.csv"), error);
    requireProperty(results && results->size() == records->size(),
                    "the result table does not hold a header and one row per link");
    return 0;
}

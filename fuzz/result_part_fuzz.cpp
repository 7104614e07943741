// The result files that "tav-calc merge" and "batch --resume" read back (CSV
// and JSON lines) on any bytes: every row returned is whole and numbered from
// line 2, a refused file gets a readable message of bounded size, and a run
// resumed on the bytes keeps exactly the whole rows read, continues after
// them and ends with a file that reads back as those rows and the new one.

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/calc/batch_result_file.h"
#include "app/calc/batch_result_rows.h"
#include "app/calc/result_source.h"
#include "base/tav_error.h"
#include "network/batch_output.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

namespace {

// The table the parts belong to: two columns, the rest from a defaults file.
const std::vector<std::string> kInputColumns{"stationName1", "stationName2"};

struct TPartRead {
    std::vector<TResultRecord> rows;
    bool refused = false;
};

TPartRead readPart(const std::filesystem::path& file, const TResultLayout& layout, std::uint64_t size)
{
    TPartRead part;
    try {
        TResultRowReader reader(file, layout);
        while (std::optional<TResultRecord> row = reader.next()) {
            requireProperty(row->line >= 2 && row->text.ends_with('\n'), "a row read back is not a whole table row");
            part.rows.push_back(std::move(*row));
        }
        requireProperty(reader.wholeBytes() <= size, "the whole rows end beyond the file");
    } catch (const TavError& e) {
        requireReadableMessage(e.what());
        part.refused = true;
    }
    return part;
}

// The text of each row of `rows`.
std::vector<std::string> textsOf(const std::vector<TResultRecord>& rows)
{
    std::vector<std::string> texts;
    for (const TResultRecord& row : rows)
        texts.push_back(row.text);
    return texts;
}

void resume(const std::filesystem::path& out, const TResultLayout& layout, const std::string& bytes,
            const TPartRead& read)
{
    writeWorkFile(TBatchResultFile::partialName(out), bytes);
    // The run resumed is the one that wrote the bytes: the same source.
    TResultSource source;
    source.set("table", "fuzz");
    source.write(TResultSource::fileOf(TBatchResultFile::partialName(out)));
    const TBatchOutput output(layout.format, kInputColumns);
    int next = 0;
    try {
        TBatchResultFile file(out, layout, source, true);
        requireProperty(!read.refused, "a resumed run keeps rows of a file the reader refuses");
        requireProperty(file.kept().rows == read.rows.size(), "a resumed run keeps other rows than were read");
        next = std::max(file.kept().lastLine + 1, 2);  // a table's first link is on line 2
        file.write(output.row(TLinkRow{next, {"A", "B"}, std::nullopt, "ошибка", 0}, nullptr, "ошибка"));
        file.complete();
    } catch (const TavError& e) {
        requireReadableMessage(e.what());
        return;
    }
    const TPartRead again = readPart(out, layout, std::filesystem::file_size(out));
    requireProperty(!again.refused && again.rows.size() == read.rows.size() + 1,
                    "a resumed file does not read back as its kept rows and the new one");
    std::vector<std::string> kept = textsOf(again.rows);
    kept.pop_back();
    requireProperty(kept == textsOf(read.rows) && again.rows.back().line == next,
                    "the rows of a resumed file changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = bytesText(data, size);
    for (const TBatchFormat format : {TBatchFormat::csv, TBatchFormat::jsonLines}) {
        const std::filesystem::path out = format == TBatchFormat::csv ? "part.csv" : "part.jsonl";
        const TResultLayout layout = TBatchOutput(format, kInputColumns).layout();
        writeWorkFile(out, bytes);
        const TPartRead read = readPart(out, layout, size);
        resume(out, layout, bytes, read);
    }
    return 0;
}

/*
 * Reads a result file back row by row and tracks how many bytes of it are whole rows. The
 * constructor compares the header, then next() goes to the CSV or the JSON lines reader. Both take
 * the table line, the status and the presence of warnings from the row, and advance wholeBytes_
 * only once the row is accepted, so a caller can cut the file there. An unfinished last row sets
 * cut_ and ends the reading; a whole row without a line number throws.
 */
#include "app/calc/batch_result_rows.h"

#include <charconv>

#include "core/input_text.h"
#include "base/tav_error.h"
#include "io/text_file.h"

namespace {

std::optional<int> lineNumber(std::string_view text) {
    int line = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
    // The number must fill the text: "12" gives 12, while "12a", "" and "1" give nothing. As lines
    // start from 2, callers can use 0 for "no line yet".
    if (error != std::errc{} || end != text.data() + text.size() || line < 2) return std::nullopt;
    return line;
}

constexpr std::string_view kJsonRowStart = "{\"row\": ";

}  // namespace

TResultRowReader::TResultRowReader(const std::filesystem::path& file, const TResultLayout& layout)
    : file_(file), layout_(layout) {
    const std::string& header = layout.header;
    std::optional<std::ifstream> in = openForReading(file);
    if (!in) throw TavError("Файл результатов «" + file.string() + "» не найден или не открывается.");
    in_ = std::move(*in);
    std::error_code error;
    size_ = std::filesystem::file_size(file, error);
    std::string start(header.size(), '\0');
    in_.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than the header leaves zero bytes in `start` and fails here; the empty header
    // of JSON lines passes.
    if (start != header)
        throw TavError("Файл результатов «" + file.string() +
                       "»: заголовок не тот, что пишет расчёт этой таблицы (другая таблица или формат).");
    wholeBytes_ = header.size();
    if (layout.format == TBatchFormat::csv) csv_.emplace(in_, layout.dialect.separator, header.size(), 2);
}

std::optional<TResultRecord> TResultRowReader::next() {
    return layout_.format == TBatchFormat::csv ? nextCsv() : nextJson();
}

std::optional<TResultRecord> TResultRowReader::nextCsv() {
    TCsvRecord record;
    std::string error;
    const TCsvReader::TRead read = csv_->next(record, error);
    if (read == TCsvReader::TRead::end) return std::nullopt;
    // A row ends with its line feed; the writer flushes whole rows, so anything
    // else is the tail a killed process left.
    const bool whole = read == TCsvReader::TRead::record && csv_->offset() <= size_ &&
                       (csv_->offset() < size_ || (in_.seekg(-1, std::ios::end), in_.get() == '\n'));
    // A record ending exactly at the end of the file is whole only if the last byte is a line
    // feed. The seek for that check happens only there, with no further record to read.
    if (!whole) {
        cut_ = true;
        return std::nullopt;
    }
    const std::optional<int> line = record.fields.empty() ? std::nullopt : lineNumber(record.fields.front());
    if (!line)
        throw TavError("Файл результатов «" + file_.string() + "», строка " + std::to_string(record.line) +
                       ": в столбце «row» нет номера строки таблицы.");
    wholeBytes_ = csv_->offset();
    const std::vector<std::string>& fields = record.fields;
    // Counted from the end, because the number of the table's own columns before the status
    // varies. The size check keeps the subtraction from wrapping around.
    const bool ok = fields.size() >= kCsvStatusFromEnd && fields[fields.size() - kCsvStatusFromEnd] == "ok";
    return TResultRecord{*line, csvLine(fields, layout_.dialect.separator), ok, !fields.back().empty()};
}

std::optional<TResultRecord> TResultRowReader::nextJson() {
    std::string text;
    const TLineRead read = readBoundedLine(in_, text, kMaxCsvRecordBytes);
    if (read == TLineRead::end) return std::nullopt;
    // Reaching the end of the file within a line means its line feed was not written.
    if (read == TLineRead::tooLong || in_.eof()) {
        cut_ = true;
        return std::nullopt;
    }
    // In {"row": 12, ... the search starts at position 8 and finds the comma at 10, leaving "12"
    // as the number.
    const std::size_t numberEnd = text.find(',', kJsonRowStart.size());
    const std::optional<int> line =
        text.starts_with(kJsonRowStart) && numberEnd != std::string::npos
            ? lineNumber(std::string_view(text).substr(kJsonRowStart.size(), numberEnd - kJsonRowStart.size()))
            : std::nullopt;
    if (!line)
        throw TavError("Файл результатов «" + file_.string() + "»: строка " + quotedExcerpt(text) +
                       " — не строка результатов.");
    // One more byte for the line feed, which `text` does not hold.
    wholeBytes_ += text.size() + 1;
    // Both searches match the writer's exact spacing, so a change of the JSON format there must be
    // repeated here.
    return TResultRecord{*line, text + "\n", text.find("\"status\": \"ok\"") != std::string::npos,
                         text.find("\"warnings\": []") == std::string::npos};
}

/*
 * Reads CSV text byte by byte into records and writes fields back as CSV lines. next() starts a
 * record and readRecord() alternates between reading a field and taking the byte that ended it,
 * while take() keeps the byte offset and the record's length up to date for positions and the size
 * limit. parseCsv() runs the same reader over a string in memory. csvLine() quotes through
 * csvField(), so what it writes can be read back with the same separator.
 */
#include "network/csv_text.h"

#include <algorithm>
#include <sstream>

TCsvReader::TCsvReader(std::istream& in, char separator, std::uint64_t offset, int line)
    : in_(in), separator_(separator), offset_(offset), line_(line) {}

int TCsvReader::take() {
    // Bytes come straight from the stream buffer, so reaching the end sets no state flags on the
    // stream; the end itself is not counted, which keeps offset_ equal to the bytes consumed.
    const int c = in_.rdbuf()->sbumpc();
    if (c != std::char_traits<char>::eof()) {
        ++offset_;
        ++recordBytes_;
    }
    return c;
}

TCsvReader::TRead TCsvReader::next(TCsvRecord& record, std::string& error) {
    for (;;) {
        if (peek() == std::char_traits<char>::eof()) return TRead::end;
        record.fields.clear();
        record.line = line_;
        record.offset = offset_;
        recordBytes_ = 0;
        if (!readRecord(record.fields, error)) return TRead::error;
        // An empty line parses as one empty field, and so does a line holding just a pair of
        // quotes; both are skipped.
        const bool empty = record.fields.size() == 1 && record.fields.front().empty();
        if (!empty) return TRead::record;
    }
}

// One record up to and including its line end.
bool TCsvReader::readRecord(std::vector<std::string>& fields, std::string& error) {
    for (;;) {
        std::string field;
        if (!readField(field, error)) return false;
        fields.push_back(std::move(field));
        // readField() stops in front of the ending byte, which is taken here. After a separator
        // the loop reads one more field even at the end of the text, so "a," gives two fields. CR
        // LF counts as one line end, and a lone CR also ends the record.
        const int end = take();
        if (end == std::char_traits<char>::eof()) return true;
        if (end == separator_) continue;
        if (end == '\r' && peek() == '\n') take();
        ++line_;
        return true;
    }
}

bool TCsvReader::readField(std::string& field, std::string& error) {
    if (peek() == '"') return readQuotedField(field, error);
    for (int c = peek(); c != std::char_traits<char>::eof() && !endsField(c); c = peek()) {
        if (c == '"') {
            error = "строка " + std::to_string(line_) + ": кавычка внутри поля без кавычек";
            return false;
        }
        if (recordBytes_ >= kMaxCsvRecordBytes) {
            error = "строка " + std::to_string(line_) + ": запись длиннее 1 МиБ";
            return false;
        }
        field += static_cast<char>(take());
    }
    return true;
}

bool TCsvReader::readQuotedField(std::string& field, std::string& error) {
    // Line breaks inside the quotes advance line_, so the opening line is kept for errors about
    // the whole field.
    const int startLine = line_;
    take();
    for (int c = take(); c != std::char_traits<char>::eof(); c = take()) {
        if (recordBytes_ >= kMaxCsvRecordBytes) {
            error = "строка " + std::to_string(startLine) + ": запись длиннее 1 МиБ";
            return false;
        }
        // A doubled quote stands for one: "a""b" in quotes reads as a"b. A single quote closes the
        // field.
        if (c == '"' && peek() == '"') {
            field += '"';
            take();
        } else if (c == '"') {
            const int next = peek();
            if (next != std::char_traits<char>::eof() && !endsField(next)) {
                error = "строка " + std::to_string(line_) + ": после закрывающей кавычки нет разделителя «" +
                        std::string(1, separator_) + "»";
                return false;
            }
            return true;
        } else {
            if (c == '\n') ++line_;
            field += static_cast<char>(c);
        }
    }
    error = "строка " + std::to_string(startLine) + ": поле в кавычках не закрыто";
    return false;
}

std::optional<std::vector<TCsvRecord>> parseCsv(std::string_view text, std::string& error, char separator) {
    std::istringstream in{std::string(text)};
    TCsvReader reader(in, separator);
    std::vector<TCsvRecord> records;
    TCsvRecord record;
    for (;;) {
        switch (reader.next(record, error)) {
        case TCsvReader::TRead::record: records.push_back(std::move(record)); break;
        case TCsvReader::TRead::end: return records;
        case TCsvReader::TRead::error: return std::nullopt;
        }
    }
}

std::string TCsvDialect::number(std::string text) const {
    // With the semicolon dialect 1.5 becomes 1,5, which needs no quoting because the comma is not
    // the separator there.
    if (decimalMark != '.') std::replace(text.begin(), text.end(), '.', decimalMark);
    return text;
}

std::string csvField(std::string_view text, char separator) {
    const char mustQuote[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(mustQuote) == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string csvLine(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += separator;
        out += csvField(fields[k], separator);
    }
    return out + "\n";
}

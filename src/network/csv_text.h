#pragma once
// The CSV form of the tables of tav-calc: fields separated by a separator (the
// comma, or the semicolon of spreadsheets in locales with a decimal comma), a
// field that holds the separator, a quote or a line break enclosed in double
// quotes with its quotes doubled (RFC 4180). Lines end with LF or CRLF.
// TCsvReader reads one record at a time, so a table of any length costs the
// memory of one record; the other functions are pure.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCsvRecord {
    std::vector<std::string> fields;
    int line = 0;              // line of the file the record starts on, from 1
    std::uint64_t offset = 0;  // byte of the file the record starts at
};

// A record longer than this is refused rather than read on: a file of one
// endless line must not fill the memory.
inline constexpr std::size_t kMaxCsvRecordBytes = 1u << 20;

class TCsvReader {
public:
    // Reads `in` from its current position, which is byte `offset` and line
    // `line` of the file. Not thread-safe; `in` must outlive the reader.
    TCsvReader(std::istream& in, char separator, std::uint64_t offset = 0, int line = 1);

    enum class TRead { record, end, error };
    // The next record, skipping empty lines. On error, `error` names the line:
    // a quoted field not closed, a quote inside an unquoted field, text after
    // a closing quote, or a record longer than kMaxCsvRecordBytes.
    TRead next(TCsvRecord& record, std::string& error);

    // The byte of the file the next record starts at.
    std::uint64_t offset() const { return offset_; }

private:
    bool readRecord(std::vector<std::string>& fields, std::string& error);
    bool readField(std::string& field, std::string& error);
    bool readQuotedField(std::string& field, std::string& error);
    int peek() { return in_.rdbuf()->sgetc(); }
    int take();
    bool endsField(int c) const { return c == separator_ || c == '\n' || c == '\r'; }

    std::istream& in_;
    char separator_;
    std::uint64_t offset_;
    int line_;
    std::size_t recordBytes_ = 0;
};

// Splits `text` into records, skipping lines that are empty. Returns nullopt
// with `error` set as TCsvReader::next does.
std::optional<std::vector<TCsvRecord>> parseCsv(std::string_view text, std::string& error, char separator = ',');

// How a table writes its fields and numbers: the comma and the decimal point,
// or (as spreadsheets save tables in locales with a decimal comma) the
// semicolon and the decimal comma.
struct TCsvDialect {
    char separator = ',';
    char decimalMark = '.';

    // The dialect of a table separated by `separator`.
    static TCsvDialect ofSeparator(char separator) { return {separator, separator == ';' ? ',' : '.'}; }
    // A number written with the point, with this dialect's decimal mark.
    std::string number(std::string text) const;
};

// The field as one CSV field with `separator`: quoted only when it must be.
std::string csvField(std::string_view text, char separator = ',');

// The fields joined by `separator`, ending with a line feed.
std::string csvLine(const std::vector<std::string>& fields, char separator = ',');

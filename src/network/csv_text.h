#pragma once
// The CSV form of the tables of tav-calc: fields separated by commas, a field
// that holds a comma, a quote or a line break enclosed in double quotes with
// its quotes doubled (RFC 4180). Lines end with LF or CRLF. Pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCsvRecord {
    std::vector<std::string> fields;
    int line = 0;  // line of the file the record starts on, from 1
};

// Splits `text` into records, skipping lines that are empty. Returns nullopt
// with `error` set when a quoted field is not closed or a quote stands inside
// an unquoted field; `error` then names the line.
std::optional<std::vector<TCsvRecord>> parseCsv(std::string_view text, std::string& error);

// The field as one CSV field: quoted only when it must be.
std::string csvField(std::string_view text);

// The fields joined by commas, ending with a line feed.
std::string csvLine(const std::vector<std::string>& fields);

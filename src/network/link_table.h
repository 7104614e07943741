#pragma once
// A table of links in a CSV file: a header naming the columns
// (link_table_columns.h), then one link per row. Tables are accepted as
// spreadsheets save them: UTF-8 with or without a byte-order mark, lines
// ending with LF or CRLF, fields separated by commas, or by semicolons (then
// numbers may have a decimal comma); the separator is the one the header line
// holds. Text that is not UTF-8 (a table saved as Windows-1251) is refused
// with the line, asking for UTF-8.
//
// TLinkTableReader reads one row at a time and can return to a row read
// before, so a table of any length is read in the memory of a few rows. Each
// row keeps its fields as written (for the result table) and, unless it was
// refused, its input record. Not thread-safe: one reader per thread.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/input_data.h"
#include "network/csv_text.h"
#include "network/link_table_columns.h"

// One row of the table.
struct TLinkRow {
    int line = 0;                     // line of the table the row starts on
    std::vector<std::string> fields;  // the row's fields as written
    std::optional<TInputData> input;  // nullopt when the row was refused
    std::string error;                // why it was refused
    std::uint64_t offset = 0;         // byte of the file the row starts at
};

class TLinkTableReader {
public:
    // Opens the table at `path` and reads its header; each row is then the
    // defaults with the row's values over them (without defaults every column
    // but mapZoom and the antennas' must be present). A pattern file named by
    // a relative path is taken from the table's own folder, whatever the
    // current one; station names lose control characters. Throws TavError
    // naming the file when it cannot be opened, is empty, is not UTF-8 or its
    // header is not accepted.
    TLinkTableReader(const std::string& path, const std::optional<TInputData>& defaults);

    const std::string& path() const { return path_; }
    const std::vector<std::string>& header() const { return header_; }
    const TLinkTableColumns& columns() const { return columns_; }
    char separator() const { return separator_; }

    // The next row, or nullopt at the end. A row whose values are refused
    // carries its error; text that cannot be read as a table (not UTF-8, a
    // quote not closed) throws TavError naming the file and the line, as no
    // row after it can be trusted.
    std::optional<TLinkRow> next();

    // Reads on from a row returned before (its offset and line); a row a
    // little ahead is reached by reading on rather than seeking.
    void seek(std::uint64_t offset, int line);

private:
    std::string path_;
    std::filesystem::path folder_;  // relative pattern paths start here
    std::ifstream file_;
    std::optional<TInputData> defaults_;
    char separator_ = ',';
    std::vector<std::string> header_;
    TLinkTableColumns columns_;
    std::optional<TCsvReader> csv_;
    std::optional<TCsvRecord> pending_;  // a record read ahead by seek()
};

struct TLinkTable {
    std::vector<std::string> header;  // the column names as written
    std::vector<TLinkRow> rows;
};

// The whole table at once, for tables that fit in memory (the window, tests).
TLinkTable readLinkTable(const std::string& path, const std::optional<TInputData>& defaults);

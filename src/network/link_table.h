#pragma once
// A table of links read from a CSV file: a header naming the columns
// (link_table_columns.h), then one link per row. Each row keeps its fields as
// written (for the result table) and, unless it was refused, its input record.
// Pure functions of the file; thread-safe for different tables.

#include <optional>
#include <string>
#include <vector>

#include "core/input_data.h"

// One row of the table.
struct TLinkRow {
    int line = 0;                     // line of the table the row starts on
    std::vector<std::string> fields;  // the row's fields as written
    std::optional<TInputData> input;  // nullopt when the row was refused
    std::string error;                // why it was refused
};

struct TLinkTable {
    std::vector<std::string> header;  // the column names as written
    std::vector<TLinkRow> rows;
};

// Reads the table at `path`; each row is the defaults with the row's values
// over them (without defaults every column must be present). Throws TavError
// naming the file when it cannot be read, is empty or its header is not
// accepted; a refused row carries its error and the others go on.
TLinkTable readLinkTable(const std::string& path, const std::optional<TInputData>& defaults);

#pragma once
// Where the rows of tav-calc batch go. With a file name OUT the rows are
// written to "OUT.partial" and renamed to OUT only when every row is there, so
// OUT never holds a partial result. A stopped run leaves OUT.partial, whose
// whole rows a run with `resume` keeps (a row cut by a killed process is
// dropped, and so are the rows of a table line that has fewer than its
// `rowsPerLine`) and continues after. Without a file the rows go to standard
// output. Each row is written whole and flushed at once. Not thread-safe.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "network/batch_output.h"

// The rows a stopped run kept.
struct TKeptRows {
    int lastLine = 0;  // the table line of the last one; 0 for none
    std::size_t rows = 0, failed = 0, warned = 0;
};

class TBatchResultFile {
public:
    // Throws TavError naming the file when it cannot be created, or when the
    // kept file to resume is not a result of this table and format.
    TBatchResultFile(const std::optional<std::filesystem::path>& out, TBatchFormat format, const std::string& header,
                     bool resume, int rowsPerLine = 1);

    const TKeptRows& kept() const { return kept_; }
    void write(const std::string& text);
    // Renames the finished file into place.
    void complete();

    static std::filesystem::path partialName(const std::filesystem::path& out);

private:
    TKeptRows keepRows(TBatchFormat format, const std::string& header, int rowsPerLine);

    std::optional<std::filesystem::path> out_;
    std::string name_;
    std::ofstream file_;
    TKeptRows kept_;
};

#pragma once
// Where the rows of tav-calc batch go. With a file name OUT the rows are
// written to "OUT.partial" and renamed to OUT only when every row is there, so
// OUT never holds a partial result. A stopped run leaves OUT.partial, whose
// whole rows a run with `resume` keeps (a row cut by a killed process is
// dropped, and so are the rows of a table line that has fewer than the
// layout's `rowsPerLine`) and continues after. What the rows are computed from
// (result_source.h) is kept in "OUT.partial.source", renamed to "OUT.source"
// with the rows; a file to resume from other inputs is refused. Without a
// file the rows go to standard output. Each row is written whole and flushed
// at once. Not thread-safe; one writer per file is the caller's (output_lock.h).

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/calc/result_source.h"
#include "network/batch_output.h"

// The rows a stopped run kept.
struct TKeptRows {
    int lastLine = 0;  // the table line of the last one; 0 for none
    std::size_t rows = 0, failed = 0, warned = 0;
};

class TBatchResultFile {
public:
    // Throws TavError naming the file when it cannot be created, or when the
    // kept file to resume is not a result of this table, format and source.
    // `source` is ignored without `out`.
    TBatchResultFile(const std::optional<std::filesystem::path>& out, const TResultLayout& table,
                     const TResultSource& source, bool resume);

    const TKeptRows& kept() const { return kept_; }
    void write(const std::string& text);
    // Renames the finished file and its source into place.
    void complete();

    static std::filesystem::path partialName(const std::filesystem::path& out);

    // Whether OUT is a finished result of `source` with nothing left to
    // resume (no OUT.partial). Throws TavError when OUT is from other inputs
    // or says nothing of them.
    static bool finished(const std::filesystem::path& out, const TResultSource& source);

private:
    TKeptRows keepRows(const TResultLayout& table, const TResultSource& source);

    std::optional<std::filesystem::path> out_;
    std::string name_;
    std::ofstream file_;
    TKeptRows kept_;
};

// Throws TavError when `recorded` (nullopt: no record) differs from `source`
// in the entries named (every one when empty); `what` names the file checked
// ("Файл результатов «...»", "Часть «...»"), `advice` ends the message.
void requireSameSource(const std::optional<TResultSource>& recorded, const TResultSource& source,
                       const std::string& what, const std::string& advice, const std::vector<std::string>& names = {});

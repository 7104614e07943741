#pragma once
// Reading back a result table of tav-calc batch (batch_output.h), one row at a
// time: for continuing a stopped run (--resume) and for merging the parts of
// a sharded one. A row is whole when its line feed was written; a row cut by
// a killed process is not returned, nor a row longer than kMaxCsvRecordBytes
// (the tail of a damaged file: it ends the whole rows as a cut row does).
// Not thread-safe: one reader per file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "network/batch_output.h"
#include "network/csv_text.h"

struct TResultRecord {
    int line = 0;      // the "row" column: the link's line in the table
    std::string text;  // the row as written, with its line feed
    bool ok = false;   // its status is "ok"
    bool warned = false;  // it has warnings about its link's data
};

class TResultRowReader {
public:
    // Opens `file` and checks that it starts with the layout's header (the
    // CSV header; nothing for JSON lines). Throws TavError naming the file
    // otherwise.
    TResultRowReader(const std::filesystem::path& file, const TResultLayout& layout);

    // The next whole row, or nullopt at the end or at a cut row. Throws
    // TavError naming the file and row for a row that is not a result row.
    std::optional<TResultRecord> next();

    // The bytes of the header and the whole rows returned so far.
    std::uint64_t wholeBytes() const { return wholeBytes_; }
    // Whether text follows the last whole row (a cut row).
    bool cut() const { return cut_; }

private:
    std::optional<TResultRecord> nextCsv();
    std::optional<TResultRecord> nextJson();

    std::filesystem::path file_;
    TResultLayout layout_;
    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::optional<TCsvReader> csv_;
    std::uint64_t wholeBytes_ = 0;
    bool cut_ = false;
};

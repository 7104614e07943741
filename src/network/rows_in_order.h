#pragma once
// The result rows of a table put back into the table's order: rows finish in
// the order of their groups, and each is written once every row before it is.
// Rows that wait are held in memory up to a budget and beyond it in an
// anonymous temporary file, so a table whose groups are spread over it costs
// bounded memory whatever its length.
// put() may be called from several threads at once; writeReady() from one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// One result row: its text, whether it carries an error and whether warnings
// about the link's data.
struct TResultRow {
    std::string text;
    bool ok = false;
    bool warned = false;
};

class TRowsInOrder {
public:
    TRowsInOrder(std::function<void(const std::string& row)> write, std::size_t memoryBytes);

    // Row `index` (0 for the first row of the run) is finished.
    void put(std::size_t index, TResultRow row);

    // Writes the finished rows that follow those written.
    void writeReady();

    std::size_t written() const { return next_; }
    std::size_t failed() const { return failed_; }
    // Rows put with warnings.
    std::size_t warned() const { return warned_; }

private:
    struct TSpilled {
        std::uint64_t offset;
        std::size_t bytes;
        bool ok;
    };
    TResultRow take(std::size_t index);

    std::function<void(const std::string&)> write_;
    std::size_t memoryBytes_;
    std::mutex mutex_;
    std::map<std::size_t, TResultRow> held_;
    std::size_t heldBytes_ = 0;
    std::map<std::size_t, TSpilled> spilled_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spill_{nullptr, std::fclose};
    std::uint64_t spillEnd_ = 0;
    std::size_t next_ = 0;
    std::size_t failed_ = 0;
    std::size_t warned_ = 0;
};

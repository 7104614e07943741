/*
 * Restores index order among rows finished out of order: put() stores each row in memory or in a
 * temporary file, and writeReady() passes on the unbroken run that starts at next_. A missing
 * index holds back every later row until it arrives. Both methods take the same mutex, so put()
 * waits while rows are being written.
 */
#include "network/rows_in_order.h"

#include "base/tav_error.h"

TRowsInOrder::TRowsInOrder(std::function<void(const std::string& row)> write, std::size_t memoryBytes)
    : write_(std::move(write)), memoryBytes_(memoryBytes) {}

void TRowsInOrder::put(std::size_t index, TResultRow row) {
    const std::scoped_lock lock(mutex_);
    warned_ += row.warned ? 1 : 0;
    // The row due next stays in memory even over budget, since writeReady() can release it at
    // once. With a budget of 100 bytes and 90 held, a 20-byte row is spilled unless its index is
    // next_.
    if (index == next_ || heldBytes_ + row.text.size() <= memoryBytes_) {
        heldBytes_ += row.text.size();
        held_.emplace(index, std::move(row));
        return;
    }
    if (!spill_) spill_.reset(std::tmpfile());
    // Reads in take() move the file position, so each append first seeks to the end; C also
    // requires a seek between reading and writing one stream.
    if (!spill_ || std::fseek(spill_.get(), static_cast<long>(spillEnd_), SEEK_SET) != 0 ||
        std::fwrite(row.text.data(), 1, row.text.size(), spill_.get()) != row.text.size())
        throw TavError("Не удалось записать строки результатов во временный файл (нет места на диске?).");
    spilled_.emplace(index, TSpilled{spillEnd_, row.text.size(), row.ok});
    spillEnd_ += row.text.size();
}

// Needs mutex_ held and the index present in one of the two maps, as writeReady() ensures.
TResultRow TRowsInOrder::take(std::size_t index) {
    if (const auto held = held_.find(index); held != held_.end()) {
        TResultRow row = std::move(held->second);
        heldBytes_ -= row.text.size();
        held_.erase(held);
        return row;
    }
    const auto spilled = spilled_.find(index);
    TResultRow row{std::string(spilled->second.bytes, '\0'), spilled->second.ok};
    if (std::fseek(spill_.get(), static_cast<long>(spilled->second.offset), SEEK_SET) != 0 ||
        std::fread(row.text.data(), 1, row.text.size(), spill_.get()) != row.text.size())
        throw TavError("Не удалось прочитать строки результатов из временного файла.");
    spilled_.erase(spilled);
    return row;
}

void TRowsInOrder::writeReady() {
    const std::scoped_lock lock(mutex_);
    while (held_.contains(next_) || spilled_.contains(next_)) {
        const TResultRow row = take(next_);
        write_(row.text);
        failed_ += row.ok ? 0 : 1;
        ++next_;
    }
}

#include "app/calc/batch_result_file.h"

#include <iostream>

#include "app/calc/batch_result_rows.h"
#include "base/tav_error.h"

std::filesystem::path TBatchResultFile::partialName(const std::filesystem::path& out) {
    return out.string() + ".partial";
}

TBatchResultFile::TBatchResultFile(const std::optional<std::filesystem::path>& out, TBatchFormat format,
                                   const std::string& header, bool resume, int rowsPerLine)
    : out_(out), name_(out ? partialName(*out).string() : "stdout") {
    if (!out) {
        write(header);
        return;
    }
    std::error_code error;
    const bool keep = resume && std::filesystem::exists(name_, error);
    if (keep) kept_ = keepRows(format, header, rowsPerLine);
    file_.open(name_, std::ios::binary | (keep ? std::ios::app : std::ios::trunc));
    if (!file_) throw TavError("Не удалось создать файл результатов «" + name_ + "».");
    if (!keep) write(header);
}

// Reads the whole lines' rows of the kept file and cuts off what follows them.
TKeptRows TBatchResultFile::keepRows(TBatchFormat format, const std::string& header, int rowsPerLine) {
    TKeptRows kept, line;  // the lines complete so far; the line being read
    std::uint64_t keptBytes = header.size();
    TResultRowReader reader(name_, format, header);
    while (const std::optional<TResultRecord> row = reader.next()) {
        if (row->line < line.lastLine || (row->line == line.lastLine && line.rows == static_cast<std::size_t>(rowsPerLine)))
            throw TavError("Файл результатов «" + name_ + "»: строки не по порядку таблицы; продолжить нельзя.");
        if (row->line != line.lastLine) line = {row->line, 0, 0, 0};
        ++line.rows;
        line.failed += row->ok ? 0 : 1;
        line.warned += row->warned ? 1 : 0;
        if (line.rows < static_cast<std::size_t>(rowsPerLine)) continue;
        kept = {line.lastLine, kept.rows + line.rows, kept.failed + line.failed, kept.warned + line.warned};
        keptBytes = reader.wholeBytes();
    }
    std::error_code error;
    std::filesystem::resize_file(name_, keptBytes, error);
    if (error) throw TavError("Файл результатов «" + name_ + "» не удаётся укоротить до целых строк.");
    return kept;
}

void TBatchResultFile::write(const std::string& text) {
    if (text.empty()) return;
    std::ostream& stream = file_.is_open() ? static_cast<std::ostream&>(file_) : std::cout;
    stream << text << std::flush;
    if (!stream) throw TavError("Не удалось записать файл результатов «" + name_ + "».");
}

void TBatchResultFile::complete() {
    if (!out_) return;
    file_.close();
    std::error_code error;
    std::filesystem::rename(name_, *out_, error);
    if (error || !file_)
        throw TavError("Файл результатов «" + name_ + "» не удаётся переименовать в «" + out_->string() + "».");
}

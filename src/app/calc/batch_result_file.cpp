/*
 * Writes result rows to a partial file, or to standard output, and moves the file into place at
 * the end. The constructor either starts afresh with header and source record, or has keepRows()
 * check the old partial file and trim it to complete table lines. write() then appends and
 * complete() renames the rows first and their source second. finished() relies on that order to
 * recognise and mend a run stopped between the two renames.
 */
#include "app/calc/batch_result_file.h"

#include <iostream>

#include "app/calc/batch_result_rows.h"
#include "base/tav_error.h"

std::filesystem::path TBatchResultFile::partialName(const std::filesystem::path& out) {
    return out.string() + ".partial";
}

void requireSameSource(const std::optional<TResultSource>& recorded, const TResultSource& source,
                       const std::string& what, const std::string& advice, const std::vector<std::string>& names) {
    // A missing record is refused like a differing one, since rows of unknown origin could
    // otherwise be mixed with this run's.
    if (!recorded)
        throw TavError(what + ": нет записи о том, из какой таблицы и с какими параметрами посчитаны строки; "
                              "проверить, что они от этого расчёта, нельзя. " + advice);
    if (const std::optional<std::string> difference = source.differenceFrom(*recorded, names))
        throw TavError(what + " — не от этого расчёта: " + *difference + ". " + advice);
}

TBatchResultFile::TBatchResultFile(const std::optional<std::filesystem::path>& out, const TResultLayout& layout,
                                   const TResultSource& source, bool resume)
    : out_(out), name_(out ? partialName(*out).string() : "stdout") {
    if (!out) {
        write(layout.header);
        return;
    }
    std::error_code error;
    const bool keep = resume && std::filesystem::exists(name_, error);
    // Must come before the file is opened for appending: it shortens the file, and new rows have
    // to start right after the last one kept.
    if (keep) kept_ = keepRows(layout, source);
    file_.open(name_, std::ios::binary | (keep ? std::ios::app : std::ios::trunc));
    if (!file_) throw TavError("Не удалось создать файл результатов «" + name_ + "».");
    // A kept file already has its header and its source record, both checked by keepRows().
    if (keep) return;
    write(layout.header);
    // After the rows' file, so that a source without its rows is only ever
    // the one of a finished file (see finished()).
    source.write(TResultSource::fileOf(name_));
}

// Reads the whole lines' rows of the kept file and cuts off what follows them.
TKeptRows TBatchResultFile::keepRows(const TResultLayout& layout, const TResultSource& source) {
    requireSameSource(TResultSource::read(TResultSource::fileOf(name_)), source,
                      "Файл результатов «" + name_ + "»", "Продолжить его нельзя: начните расчёт без «--resume».");
    const auto rowsPerLine = static_cast<std::size_t>(layout.rowsPerLine);
    TKeptRows kept, line;  // the lines complete so far; the line being read
    TResultRowReader reader(name_, layout);
    std::uint64_t keptBytes = reader.wholeBytes();
    while (const std::optional<TResultRecord> row = reader.next()) {
        // Lines must rise, and one line may not have more than rowsPerLine rows; a repeat beyond
        // that is refused too.
        if (row->line < line.lastLine || (row->line == line.lastLine && line.rows == rowsPerLine))
            throw TavError("Файл результатов «" + name_ + "»: строки не по порядку таблицы; продолжить нельзя.");
        if (row->line != line.lastLine) line = {row->line, 0, 0, 0};
        ++line.rows;
        line.failed += row->ok ? 0 : 1;
        line.warned += row->warned ? 1 : 0;
        if (line.rows < rowsPerLine) continue;
        kept = {line.lastLine, kept.rows + line.rows, kept.failed + line.failed, kept.warned + line.warned};
        keptBytes = reader.wholeBytes();
    }
    std::error_code error;
    std::filesystem::resize_file(name_, keptBytes, error);
    if (error) throw TavError("Файл результатов «" + name_ + "» не удаётся укоротить до целых строк.");
    return kept;
}

void TBatchResultFile::write(const std::string& text) {
    // JSON lines have an empty header, so the constructor may pass nothing to write.
    if (text.empty()) return;
    // An unopened file_ means no output name was given. After complete() the file is closed as
    // well, so rows must not be written past that point.
    std::ostream& stream = file_.is_open() ? static_cast<std::ostream&>(file_) : std::cout;
    // Flushing each time leaves a killed process at most a cut last row, and lets the check below
    // see a failed write at once.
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
    std::filesystem::rename(TResultSource::fileOf(name_), TResultSource::fileOf(*out_), error);
    if (error)
        throw TavError("Файл «" + TResultSource::fileOf(name_).string() + "» не удаётся переименовать в «" +
                       TResultSource::fileOf(*out_).string() + "».");
}

bool TBatchResultFile::finished(const std::filesystem::path& out, const TResultSource& source) {
    std::error_code error;
    const std::filesystem::path partial = partialName(out);
    // A partial file means there is work to resume, even if an older OUT lies beside it.
    if (std::filesystem::exists(partial, error) || !std::filesystem::exists(out, error)) return false;
    // A run stopped between renaming its rows and their source.
    if (std::filesystem::exists(TResultSource::fileOf(partial), error))
        std::filesystem::rename(TResultSource::fileOf(partial), TResultSource::fileOf(out), error);
    requireSameSource(TResultSource::read(TResultSource::fileOf(out)), source,
                      "Готовый файл результатов «" + out.string() + "»", "Посчитать заново — без «--resume».");
    return true;
}

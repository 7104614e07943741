#include "app/calc/batch_merge.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "network/batch_output.h"
#include "app/calc/batch_result_file.h"
#include "app/calc/batch_result_rows.h"
#include "app/calc/output_lock.h"
#include "app/calc/result_source.h"
#include "base/tav_error.h"
#include "interference/interference_output.h"
#include "network/link_table.h"

namespace {

// The entries of a part's source that every part and the table must share
// (a shard differs from part to part).
const std::vector<std::string> kSharedSource{"table", "defaults", "options", "ituMaps", "tiles"};

// The layout of the parts: results of tav-calc batch (a row per table line,
// in the table's dialect) or of tav-calc interference (a row per receiver,
// two per line), told by the first part: its CSV header, or whether its first
// JSON line names a direction.
TResultLayout partLayoutOf(const std::string& part, TBatchFormat format, const TLinkTableReader& table) {
    const TResultLayout batch =
        TBatchOutput(format, table.header(), TCsvDialect::ofSeparator(table.separator())).layout();
    const TResultLayout interference = TInterferenceOutput(format).layout();
    std::ifstream in(part, std::ios::binary);
    std::string first;
    std::getline(in, first);
    first += "\n";
    if (format == TBatchFormat::csv) return first == interference.header ? interference : batch;
    const std::string_view direction = ",\"direction\": ";
    const std::size_t comma = first.find(',');
    return comma != std::string::npos && first.compare(comma, direction.size(), direction) == 0 ? interference : batch;
}

// A part with the row it holds next.
struct TPart {
    std::string name;
    TResultSource source;
    std::unique_ptr<TResultRowReader> reader;
    std::optional<TResultRecord> row;
    int rowsPerLine = 1;
    int rowsOfLine = 0;  // rows read so far of the line of `row`

    void advance() {
        const int previous = row ? row->line : 0;
        row = reader->next();
        if (!row && reader->cut()) throw TavError("Часть «" + name + "» не закончена: последняя строка обрезана.");
        if (!row) return;
        rowsOfLine = row->line == previous ? rowsOfLine + 1 : 1;
        if (row->line < previous || rowsOfLine > rowsPerLine)
            throw TavError("Часть «" + name + "»: строка таблицы " + std::to_string(row->line) +
                           " не по порядку или повторяется.");
    }
};

std::vector<TPart> openParts(const std::vector<std::string>& names, const TResultLayout& layout) {
    if (names.empty()) throw TavError("Не заданы части результатов (PART...).");
    std::vector<TPart> parts;
    for (const std::string& name : names) {
        if (name.ends_with(".partial"))
            throw TavError("Часть «" + name + "» не закончена (расчёт остановлен до конца; продолжите его с «--resume»).");
        auto reader = std::make_unique<TResultRowReader>(name, layout);
        const std::filesystem::path sourceFile = TResultSource::fileOf(name);
        std::optional<TResultSource> source = TResultSource::read(sourceFile);
        if (!source)
            throw TavError("Часть «" + name + "»: нет файла «" + sourceFile.string() +
                           "» о том, из какой таблицы и с какими параметрами она посчитана.");
        parts.push_back({name, std::move(*source), std::move(reader), std::nullopt, layout.rowsPerLine});
        parts.back().advance();
    }
    return parts;
}

// The source of the merged file: that of one run of the whole table. Every
// part must come from the table as it is now and from the first part's
// options and GeoData.
TResultSource mergedSource(const std::vector<TPart>& parts, const std::string& tableDigest) {
    TResultSource source = parts.front().source;
    source.set("table", tableDigest);
    for (const TPart& part : parts)
        requireSameSource(part.source, source, "Часть «" + part.name + "»",
                          "Посчитайте части заново из этой таблицы с одними параметрами.", kSharedSource);
    source.set("shard", "0/1");
    return source;
}

// The output must not be one of the files merged: same file, not only the same name.
void refuseInputAsOutput(const std::filesystem::path& out, const std::string& table,
                         const std::vector<std::string>& parts) {
    std::error_code error;
    if (std::filesystem::equivalent(out, table, error))
        throw TavError("Параметр «--out»: «" + out.string() + "» — это сама таблица связей.");
    for (const std::string& part : parts)
        if (std::filesystem::equivalent(out, part, error))
            throw TavError("Параметр «--out»: «" + out.string() + "» — это часть «" + part + "».");
}

// The part whose next row is the table's row on `line`.
TPart& partHolding(std::vector<TPart>& parts, int line) {
    TPart* holder = nullptr;
    for (TPart& part : parts) {
        if (!part.row || part.row->line != line) continue;
        if (holder)
            throw TavError("Строка таблицы " + std::to_string(line) + " есть в двух частях: «" + holder->name +
                           "» и «" + part.name + "».");
        holder = &part;
    }
    if (!holder) throw TavError("Строки таблицы " + std::to_string(line) + " нет ни в одной части.");
    return *holder;
}

// Writes the rows of the parts in table order; returns how many.
std::size_t mergeRows(TLinkTableReader& table, std::vector<TPart>& parts, TBatchResultFile& file) {
    std::size_t rows = 0;
    while (const std::optional<TLinkRow> row = table.next()) {
        TPart& part = partHolding(parts, row->line);
        for (int k = 0; k < part.rowsPerLine; ++k, ++rows) {
            if (!part.row || part.row->line != row->line)
                throw TavError("Часть «" + part.name + "»: у строки таблицы " + std::to_string(row->line) +
                               " не все строки результатов.");
            file.write(part.row->text);
            part.advance();
        }
    }
    for (const TPart& part : parts)
        if (part.row)
            throw TavError("Часть «" + part.name + "»: строки " + std::to_string(part.row->line) +
                           " нет в таблице (часть другой таблицы?).");
    return rows;
}

TCalcReport runMerge(const TCalcOptions& o) {
    if (!o.has("--table")) throw TavError("Не задана таблица связей («--table ТАБЛИЦА.csv»).");
    if (!o.has("--out")) throw TavError("Не задан файл результатов («--out ФАЙЛ»).");
    const std::filesystem::path out = o.text("--out");
    const TBatchFormat format = batchFormatOf(out);
    refuseInputAsOutput(out, o.text("--table"), o.positionals());
    const TOutputLock lock(out);
    // Only the rows' lines are needed: no column is asked of the defaults.
    TLinkTableReader table(o.text("--table"), TInputData{});
    if (o.positionals().empty()) throw TavError("Не заданы части результатов (PART...).");
    const TResultLayout layout = partLayoutOf(o.positionals().front(), format, table);
    std::vector<TPart> parts = openParts(o.positionals(), layout);
    const TResultSource source = mergedSource(parts, fileDigest(table.path()));

    std::size_t rows = 0;
    try {
        TBatchResultFile file(out, layout, source, false);
        rows = mergeRows(table, parts, file);
        file.complete();
    } catch (const TavError&) {
        std::error_code error;
        std::filesystem::remove(TBatchResultFile::partialName(out), error);
        std::filesystem::remove(TResultSource::fileOf(TBatchResultFile::partialName(out)), error);
        throw;
    }
    TCalcReport report;
    report.add("rows", static_cast<std::int64_t>(rows));
    report.add("parts", static_cast<std::int64_t>(parts.size()));
    report.add("out", out.string());
    return report;
}

constexpr std::array<TOptionRule, 2> kMergeOptions{{{"--table"}, {"--out"}}};

}  // namespace

const TCalcCommand& batchMergeCommand() {
    static const TCalcCommand command{
        "merge",
        "merge --table ТАБЛИЦА.csv --out ФАЙЛ.csv|ФАЙЛ.jsonl ЧАСТЬ...",
        kMergeOptions,
        runMerge,
    };
    return command;
}

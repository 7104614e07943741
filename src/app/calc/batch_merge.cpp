#include "app/calc/batch_merge.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "network/batch_output.h"
#include "app/calc/batch_result_file.h"
#include "app/calc/batch_result_rows.h"
#include "base/tav_error.h"
#include "interference/interference_output.h"
#include "network/link_table.h"

namespace {

// What the parts are: results of tav-calc batch (a row per table line) or of
// tav-calc interference (a row per receiver, two per line).
struct TResultKind {
    std::string header;
    int rowsPerLine = 1;
};

// The kind of the parts, told by the first part: its CSV header, or whether
// its first JSON line names a direction.
TResultKind resultKindOf(const std::string& part, TBatchFormat format, const std::vector<std::string>& tableHeader) {
    const TResultKind batch{TBatchOutput(format, tableHeader).header(), 1};
    const TResultKind interference{TInterferenceOutput(format).header(), 2};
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

std::vector<TPart> openParts(const std::vector<std::string>& names, TBatchFormat format, const TResultKind& kind) {
    if (names.empty()) throw TavError("Не заданы части результатов (PART...).");
    std::vector<TPart> parts;
    for (const std::string& name : names) {
        if (name.ends_with(".partial"))
            throw TavError("Часть «" + name + "» не закончена (расчёт остановлен до конца; продолжите его с «--resume»).");
        parts.push_back({name, std::make_unique<TResultRowReader>(name, format, kind.header), std::nullopt,
                         kind.rowsPerLine});
        parts.back().advance();
    }
    return parts;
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
    // Only the rows' lines are needed: no column is asked of the defaults.
    TLinkTableReader table(o.text("--table"), TInputData{});
    if (o.positionals().empty()) throw TavError("Не заданы части результатов (PART...).");
    const TResultKind kind = resultKindOf(o.positionals().front(), format, table.header());
    std::vector<TPart> parts = openParts(o.positionals(), format, kind);

    std::size_t rows = 0;
    try {
        TBatchResultFile file(out, format, kind.header, false);
        rows = mergeRows(table, parts, file);
        file.complete();
    } catch (const TavError&) {
        std::error_code error;
        std::filesystem::remove(TBatchResultFile::partialName(out), error);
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

#include "app/calc/batch_command.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>

#include "app/calc/batch_columns.h"
#include "app/calc/batch_coverage_files.h"
#include "app/calc/batch_output.h"
#include "app/calc/batch_progress.h"
#include "app/calc/batch_run.h"
#include "app/calc/csv_text.h"
#include "app/calc/interrupt_stop.h"
#include "app/calc/link_options.h"
#include "core/tav_error.h"
#include "io/id_file.h"
#include "io/text_file.h"

namespace {

struct TShard {
    std::size_t index = 0;  // K
    std::size_t count = 1;  // N
};

struct TBatchArguments {
    std::string table;
    std::string geoDataPath;
    std::optional<TInputData> defaults;
    std::optional<std::filesystem::path> out;
    TBatchFormat format = TBatchFormat::csv;
    int threads = 0;
    TShard shard;
    TBatchLinkRequest request;
    std::filesystem::path exportDir;  // with zones
};

TShard readShard(const std::string& text) {
    const auto slash = text.find('/');
    const auto number = [](const std::string& digits) -> std::optional<std::size_t> {
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoul(digits);
    };
    const auto k = slash == std::string::npos ? std::nullopt : number(text.substr(0, slash));
    const auto n = slash == std::string::npos ? std::nullopt : number(text.substr(slash + 1));
    if (!k || !n || *n == 0 || *k >= *n)
        throw TavError("Параметр «--shard»: «" + text + "» — нужно K/N, целые, 0 ≤ K < N (например, 0/4).");
    return {*k, *n};
}

// The file fills columns only: its additional obstacles lie at distances
// along its own path and would land anywhere on another link's, so no row
// takes them.
TInputData readDefaults(const std::string& file) {
    std::optional<TInputData> input = readIDFile(file, TInputData{});
    if (!input) throw TavError("Параметр «--defaults»: файл исходных данных «" + file + "» не удаётся открыть.");
    input->obstacles = {};
    return *input;
}

TBatchFormat formatOf(const std::filesystem::path& out) {
    if (out.extension() == ".csv") return TBatchFormat::csv;
    if (out.extension() == ".jsonl") return TBatchFormat::jsonLines;
    throw TavError("Параметр «--out»: «" + out.string() + "» — имя файла должно оканчиваться на .csv или .jsonl.");
}

void readOutput(const TCalcOptions& o, TBatchArguments& a) {
    if (o.has("--out")) {
        a.out = o.text("--out");
        a.format = formatOf(*a.out);
        std::error_code ec;
        if (std::filesystem::equivalent(*a.out, a.table, ec))
            throw TavError("Параметр «--out»: «" + a.out->string() + "» — это сама таблица связей.");
    } else if (o.flag(kJsonFlag)) {
        a.format = TBatchFormat::jsonLines;
    }
    a.request.margins = o.flag("--margins");
    if (a.request.margins && a.format != TBatchFormat::jsonLines)
        throw TavError("Параметр «--margins»: кривые запаса пишутся только в JSON lines (--out ФАЙЛ.jsonl или --json).");
}

// The folder, created when missing.
std::filesystem::path exportFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        throw TavError("Параметр «--export-dir»: папку «" + folder + "» не удаётся создать.");
    return folder;
}

void readZones(const TCalcOptions& o, TBatchArguments& a) {
    const TZoneChoice zones = readZoneChoice(o);
    if (zones.any() && !o.has("--export-dir"))
        throw TavError("Параметр «--zones»: нужна папка для файлов зон («--export-dir ПАПКА»).");
    if (!zones.any() && o.has("--export-dir"))
        throw TavError("Параметр «--export-dir»: без «--zones» в папку нечего записывать.");
    a.request.zone1 = zones.zone1;
    a.request.zone2 = zones.zone2;
    a.request.zoneGridSide = zones.gridSide;
    if (zones.any()) a.exportDir = exportFolder(o.text("--export-dir"));
}

TBatchArguments readArguments(const TCalcOptions& o) {
    const auto& files = o.positionals();
    if (files.empty()) throw TavError("Не задана таблица связей (LINKS.csv).");
    if (files.size() > 1) throw TavError("Лишний аргумент «" + files[1] + "»: нужна одна таблица связей.");
    TBatchArguments a;
    a.table = files.front();
    a.geoDataPath = readGeoDataPath(o);
    if (o.has("--defaults")) a.defaults = readDefaults(o.text("--defaults"));
    readOutput(o, a);
    a.threads = readThreadCount(o);
    if (o.has("--shard")) a.shard = readShard(o.text("--shard"));
    readZones(o, a);
    return a;
}

// A table is read whole: 256 MiB holds about two million links, and keeps
// the line numbers of the reader far from the end of their range.
constexpr std::uintmax_t kMaxTableBytes = 256u << 20;

// The records of the table, header first.
std::vector<TCsvRecord> readTable(const std::string& table) {
    std::optional<std::ifstream> file = openForReading(table);
    if (!file) throw TavError("Таблица связей «" + table + "» не найдена или не открывается.");
    std::error_code sizeError;
    if (std::filesystem::file_size(table, sizeError) > kMaxTableBytes && !sizeError)
        throw TavError("Таблица связей «" + table + "» больше 256 МиБ: разделите её на части.");
    std::ostringstream text;
    text << file->rdbuf();
    std::string content = text.str();
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);  // the byte-order mark spreadsheets write
    std::string error;
    std::optional<std::vector<TCsvRecord>> records = parseCsv(content, error);
    if (!records) throw TavError("Таблица связей «" + table + "», " + error + ".");
    if (records->empty()) throw TavError("Таблица связей «" + table + "» пуста: нужна строка заголовка.");
    return std::move(*records);
}

// The links of the shard, each with its input or the reason it was refused.
std::vector<TBatchLink> shardLinks(const std::vector<TCsvRecord>& records, const TBatchColumns& columns,
                                   const TBatchArguments& a) {
    std::vector<TBatchLink> links;
    for (std::size_t k = 1 + a.shard.index; k < records.size(); k += a.shard.count) {
        TBatchLink link{records[k].line, records[k].fields, std::nullopt, {}};
        try {
            link.input = columns.inputOf(link.fields, link.line, a.defaults.value_or(TInputData{}));
        } catch (const TavError& e) {
            link.error = e.what();
        }
        links.push_back(std::move(link));
    }
    return links;
}

// Where the rows go: the --out file or standard output, each row whole and
// flushed at once, so an interruption never leaves half a row.
class TRowWriter {
public:
    explicit TRowWriter(const std::optional<std::filesystem::path>& out) : name_(out ? out->string() : "stdout") {
        if (out) {
            file_.open(*out, std::ios::binary | std::ios::trunc);
            if (!file_) throw TavError("Не удалось создать файл результатов «" + name_ + "».");
        }
    }

    void write(const std::string& text) {
        std::ostream& stream = file_.is_open() ? static_cast<std::ostream&>(file_) : std::cout;
        stream << text << std::flush;
        if (!stream) throw TavError("Не удалось записать файл результатов «" + name_ + "».");
    }

private:
    std::string name_;
    std::ofstream file_;
};

TCalcReport summaryReport(const TBatchSummary& s, std::size_t links, const TBatchArguments& a) {
    TCalcReport report;
    report.add("links", static_cast<std::int64_t>(links));
    report.add("written", static_cast<std::int64_t>(s.written));
    report.add("failed", static_cast<std::int64_t>(s.failed));
    report.add("areaLoads", static_cast<std::int64_t>(s.areaLoads));
    report.add("out", a.out ? a.out->string() : std::string());
    return report;
}

// Writes the coverage files of a computed link; nothing to save without zones.
std::function<void(const TBatchLink&, const TBatchLinkOutput&)> coverageSaver(const TBatchArguments& a) {
    if (!a.request.zones()) return {};
    return [folder = a.exportDir, zones = TComputedZones{a.request.zone1, a.request.zone2}](
               const TBatchLink& link, const TBatchLinkOutput& output) {
        writeCoverageFiles(folder, link.line, *link.input, *output.zoneGrid, zones);
    };
}

TCalcReport runBatchCommand(const TCalcOptions& options) {
    const TBatchArguments a = readArguments(options);
    const std::vector<TCsvRecord> records = readTable(a.table);
    const TBatchColumns columns = TBatchColumns::fromHeader(records.front().fields, a.defaults.has_value(), a.table);
    const std::vector<TBatchLink> links = shardLinks(records, columns, a);
    const TBatchOutput output(a.format, records.front().fields);

    TRowWriter writer(a.out);
    if (a.shard.index == 0) writer.write(output.header());
    TBatchProgress progress(std::cerr, isatty(STDERR_FILENO) != 0);
    const TInterruptStop interrupt;
    TBatchRun run{.geoDataPath = a.geoDataPath,
                  .threads = a.threads,
                  .request = a.request,
                  .rowText = output.rowText(),
                  .save = coverageSaver(a),
                  .write = [&writer](const std::string& row) { writer.write(row); },
                  .progress = [&progress](std::size_t done, std::size_t total) { progress.update(done, total); },
                  .stop = interrupt.token()};
    const TBatchSummary summary = runBatch(links, run);
    if (summary.stopped)
        throw TavError("Расчёт остановлен: записано " + std::to_string(summary.written) + " строк из " +
                       std::to_string(links.size()) + ".");
    return a.out ? summaryReport(summary, links.size(), a) : TCalcReport::composed({}, {});
}

constexpr std::array<TOptionRule, 10> kBatchOptions{{
    {"--geodata"}, {"--defaults"}, {"--out"}, {"--threads"}, {"--shard"}, {"--zones"}, {"--zone-grid"},
    {"--export-dir"}, {"--margins", false}, {kJsonFlag, false},
}};

}  // namespace

const TCalcCommand& batchCommand() {
    static const TCalcCommand command{
        "batch",
        "batch ТАБЛИЦА.csv [--geodata ПАПКА] [--defaults ФАЙЛ.dat] [--out ФАЙЛ.csv|ФАЙЛ.jsonl] [--threads N] "
        "[--shard K/N] [--margins] [--zones 1|2|12 [--zone-grid 65|129|257|513] --export-dir ПАПКА] [--json]\n"
        "      --defaults заполняет только недостающие столбцы; препятствия файла к строкам не применяются",
        kBatchOptions,
        runBatchCommand,
    };
    return command;
}

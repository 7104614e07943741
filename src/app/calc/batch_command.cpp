/*
 * Computes a table of links and writes one result row per link. Options are first gathered into
 * one argument record, the table is turned into a plan, and the network run passes finished rows
 * to the result file through callbacks. The output is locked before any earlier result is
 * examined, and the plan is complete before the result file is opened. With --resume, rows already
 * kept are cut from the plan and added back to the totals. The result file is completed before the
 * network files are written, so an error there leaves the results whole.
 */
#include "app/calc/batch_command.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>

#include "app/calc/batch_coverage_files.h"
#include "app/calc/batch_network_files.h"
#include "network/batch_output.h"
#include "app/calc/batch_progress.h"
#include "app/calc/batch_result_file.h"
#include "app/calc/interrupt_stop.h"
#include "app/calc/shard_option.h"
#include "app/calc/link_options.h"
#include "app/calc/output_lock.h"
#include "app/calc/result_source.h"
#include "base/tav_error.h"
#include "io/id_file.h"
#include "io/text_file.h"
#include "network/link_table.h"
#include "network/link_view.h"
#include "network/network_run.h"

namespace {

// Filled once by readBatchArguments and constant afterwards. Both the name and the parsed values
// of the defaults file are kept: the values fill columns, while the name is needed to digest the
// file for the result's source.
struct TBatchArguments {
    std::string table;
    std::string geoDataPath;
    std::optional<std::string> defaultsFile;
    std::optional<TInputData> defaults;
    // Empty means the rows go to standard output; resuming, locking and the summary report all
    // depend on it being set.
    std::optional<std::filesystem::path> out;
    TBatchFormat format = TBatchFormat::csv;
    int threads = 0;
    TShard shard;
    TNetworkLinkRequest request;
    std::filesystem::path exportDir;  // with zones
    bool resume = false;
    std::vector<std::filesystem::path> networkFiles;  // --export
};

// The file fills columns only: its additional obstacles lie at distances
// along its own path and would land anywhere on another link's, and its
// antennas (the settings file beside it) point along its own path too, so no
// row takes either; a row's antennas come from the table's columns alone.
TInputData readDefaults(const std::string& file) {
    std::optional<TInputData> input = readIDFile(file, TInputData{});
    if (!input) throw TavError("Параметр «--defaults»: файл исходных данных «" + file + "» не удаётся открыть.");
    input->obstacles = {};
    input->antennas = {};
    return *input;
}

// Needs a.table to be filled already, since the output is compared with it. Settles the format
// before --margins is checked against it.
void readOutput(const TCalcOptions& o, TBatchArguments& a) {
    if (o.has("--out")) {
        a.out = o.text("--out");
        a.format = batchFormatOf(*a.out);
        std::error_code ec;
        // Compares the files themselves, so another spelling of the path or a link to the table is
        // caught too. For an output that does not exist yet the call yields false, and the error
        // code keeps it from throwing.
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
    // The outcome of the creation is judged here, not by its error code: a folder that already
    // exists passes, and a plain file of that name is refused.
    if (!std::filesystem::is_directory(folder, ec))
        throw TavError("Параметр «--export-dir»: папку «" + folder + "» не удаётся создать.");
    return folder;
}

// Zones and the export folder are accepted only together. The folder is created last, after both
// checks, so a mismatched pair of options leaves no folder behind.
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

TBatchArguments readBatchArguments(const TCalcOptions& o) {
    TBatchArguments a;
    // The table comes first because readOutput compares the output file with it.
    a.table = readTableArgument(o, "LINKS.csv");
    a.geoDataPath = readGeoDataPath(o);
    if (o.has("--defaults")) {
        a.defaultsFile = o.text("--defaults");
        a.defaults = readDefaults(*a.defaultsFile);
    }
    readOutput(o, a);
    a.threads = readThreadCount(o);
    if (o.has("--shard")) a.shard = readShard(o.text("--shard"));
    readZones(o, a);
    a.resume = o.flag("--resume");
    // Rows sent to standard output leave no file from which a later run could learn what was done.
    if (a.resume && !a.out)
        throw TavError("Параметр «--resume»: продолжить можно только файл результатов («--out ФАЙЛ»).");
    a.networkFiles = readNetworkExportFiles(o);
    // A resumed run computes only the remaining links, so the rows recorded for the network files
    // would lack those kept from before.
    if (a.resume && !a.networkFiles.empty())
        throw TavError("Параметр «--export»: файлы сети пишутся по всему расчёту, а не по его продолжению («--resume»).");
    return a;
}

TCalcReport summaryReport(const TNetworkSummary& s, std::size_t links, const TBatchArguments& a) {
    TCalcReport report;
    report.add("links", static_cast<std::int64_t>(links));
    report.add("written", static_cast<std::int64_t>(s.written));
    report.add("failed", static_cast<std::int64_t>(s.failed));
    report.add("warned", static_cast<std::int64_t>(s.warned));
    report.add("areaLoads", static_cast<std::int64_t>(s.areaLoads));
    report.add("out", a.out ? a.out->string() : std::string());
    return report;
}

// Writes the coverage files of a computed link; nothing to save without zones.
std::function<void(const TLinkRow&, const TNetworkLinkOutput&)> coverageSaver(const TBatchArguments& a) {
    // An empty function tells the run that there is nothing to save.
    if (!a.request.zones()) return {};
    // The folder and the zone choice are copied into the closure, so it does not depend on the
    // argument record. It dereferences the link's input and the zone grid, so it may be called
    // only for a link that was read and computed with zones.
    return [folder = a.exportDir, zones = TComputedZones{a.request.zone1, a.request.zone2}](
               const TLinkRow& link, const TNetworkLinkOutput& output) {
        writeCoverageFiles(folder, link.line, *link.input, *output.zoneGrid, zones);
    };
}

// The plan of this task: its shard of the table.
TLinkPlan taskPlan(TLinkTableReader& table, const TBatchArguments& a, bool byMapZoom, std::stop_token stop) {
    // The whole table is planned even for one shard, because the split is made on the finished
    // plan. Tasks given the same table and the same N therefore divide the same plan.
    TLinkPlan plan = planTable(table, byMapZoom, stop);
    return a.shard.count > 1 ? plan.shard(a.shard.index, a.shard.count) : plan;
}

// The options that change the rows, as the result's source records them.
std::string resultOptions(const TBatchArguments& a) {
    // Zones 1 and 2 on a 129 grid without margins give "zones=12 zoneGrid=129 margins=no"; without
    // zones the text is "zones=- margins=no". The grid side is left out in the second case, so
    // that a setting with no effect on the rows cannot make two equal runs look different.
    const TNetworkLinkRequest& r = a.request;
    std::string zones = std::string(r.zone1 ? "1" : "") + (r.zone2 ? "2" : "");
    return "zones=" + (zones.empty() ? std::string("-") : zones + " zoneGrid=" + std::to_string(r.zoneGridSide)) +
           " margins=" + (r.margins ? "yes" : "no");
}

// What the rows of this run are computed from (result_source.h).
TResultSource batchSource(const TBatchArguments& a, std::stop_token stop) {
    // The merge command compares the "table", "defaults" and "options" entries under these same
    // names, so renaming one here means changing it there. The thread count and the output name
    // are not recorded, and a resumed run may change them.
    TResultSource source;
    source.set("table", fileDigest(a.table, stop));
    source.set("defaults", a.defaultsFile ? fileDigest(*a.defaultsFile, stop) : "-");
    source.set("options", resultOptions(a));
    addGeoDataSource(source, a.geoDataPath);
    // Differs from part to part, so merging does not compare it; the merged file gets "0/1", the
    // mark of a run over the whole table.
    source.set("shard", std::to_string(a.shard.index) + "/" + std::to_string(a.shard.count));
    return source;
}

TCalcReport finishedReport(const std::filesystem::path& out) {
    std::cerr << "tav-calc: «" << out.string() << "» уже посчитан целиком по этой таблице с этими параметрами; "
              << "считать нечего.\n";
    TCalcReport report;
    report.add("out", out.string());
    report.add("finished", true);
    return report;
}

TCalcReport runBatchCommand(const TCalcOptions& options) {
    const TBatchArguments a = readBatchArguments(options);
    // From the start: a stop while the table is read ends the run too.
    const TInterruptStop interrupt;
    // Held until the function returns, so it covers the check for a finished result, the run and
    // the network files. Without --out there is no file to lock.
    std::optional<TOutputLock> lock;
    if (a.out) lock.emplace(*a.out);
    TLinkTableReader table(a.table, a.defaults);
    std::cerr << "Чтение таблицы «" << a.table << "»...\n" << std::flush;
    const TResultSource source = batchSource(a, interrupt.token());
    // Asked before planning, so a result that is already complete costs only the digests and the
    // opening of the table.
    if (a.resume && TBatchResultFile::finished(*a.out, source)) return finishedReport(*a.out);
    const TBatchOutput output(a.format, table.header(), TCsvDialect::ofSeparator(table.separator()));
    const bool byMapZoom = tableLoadsMapView(table.columns(), a.request.zones());
    // The whole table is read before anything is written: text that cannot
    // be read is refused with no output.
    TLinkPlan plan = taskPlan(table, a, byMapZoom, interrupt.token());
    // Opened only now, because its layout comes from the table's header and its kept rows decide
    // what is left of the plan.
    TBatchResultFile file(a.out, output.layout(), source, a.resume);
    // Rows are written in table order, so everything up to the last kept line is done and the plan
    // can be cut at that one line.
    if (file.kept().rows > 0) plan = plan.after(file.kept().lastLine);

    // Must exist before the run: it wraps the row formatter to record the rows, and writes its
    // files from them afterwards.
    TNetworkFilesExport networkFiles(a.networkFiles, table.header());
    TBatchProgress progress(std::cerr, isatty(STDERR_FILENO) != 0);
    // The write and progress callbacks refer to the local file and progress objects, which are
    // declared earlier and so outlive the run.
    TNetworkRun run{.geoDataPath = a.geoDataPath,
                    .threads = a.threads,
                    .request = a.request,
                    .byMapZoom = byMapZoom,
                    .rowText = networkFiles.recording(output.rowText()),
                    .save = coverageSaver(a),
                    .write = [&file](const std::string& row) { file.write(row); },
                    .progress = [&progress](std::size_t done, std::size_t total) { progress.update(done, total); },
                    .stop = interrupt.token()};
    TNetworkSummary summary = runNetwork(plan, tableRowSource(table), run);
    // The plan was shortened on resume, so kept rows are counted in again: 4 kept rows and 6
    // planned links report 10 links.
    const std::size_t links = plan.links.size() + file.kept().rows;
    summary.written += file.kept().rows;
    summary.failed += file.kept().failed;
    summary.warned += file.kept().warned;
    // Thrown before complete(), so the rows stay in the partial file, where --resume can find
    // them.
    if (summary.stopped)
        throw TavError("Расчёт остановлен: записано " + std::to_string(summary.written) + " строк из " +
                       std::to_string(links) +
                       (a.out ? "; продолжить — та же команда с «--resume»." : "."));
    file.complete();
    // A stop while the files are written keeps the finished result.
    try {
        networkFiles.write(interrupt.token());
    } catch (const TavError& e) {
        // Only a stop with an output file gets the added remark that the results are whole. Any
        // other error is rethrown unchanged, as is a stop when the rows went to standard output.
        if (!interrupt.interrupted() || !a.out) throw;
        throw TavError(std::string(e.what()) + " Результаты расчёта целиком в «" + a.out->string() + "».");
    }
    // Without --out the rows themselves have gone to standard output, so the report is composed of
    // nothing and adds no summary to them.
    TCalcReport report = a.out ? summaryReport(summary, links, a) : TCalcReport::composed({}, {});
    if (summary.warned > 0)
        std::cerr << "tav-calc: предупреждение: строк с предупреждениями о данных связи: " << summary.warned << " из "
                  << links << " (столбец «warnings»).\n";
    if (summary.failed > 0) {
        std::cerr << "tav-calc: строк с ошибкой: " << summary.failed << " из " << links << ".\n";
        // Rows in error do not end the command with an exception: the report is returned as usual
        // and only its exit status shows them.
        report.setExitStatus(1);
    }
    return report;
}

// Options read through flag() carry false, and --export, which may be repeated, has a second true.
// The array size is written out, so a further option needs it raised.
constexpr std::array<TOptionRule, 12> kBatchOptions{{
    {"--geodata"}, {"--defaults"}, {"--out"}, {"--threads"}, {"--shard"}, {"--zones"}, {"--zone-grid"},
    {"--export-dir"}, {"--margins", false}, {"--resume", false}, {kJsonFlag, false}, {"--export", true, true},
}};

}  // namespace

const TCalcCommand& batchCommand() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TCalcCommand command{
        "batch",
        "batch ТАБЛИЦА.csv [--geodata ПАПКА] [--defaults ФАЙЛ.dat] [--out ФАЙЛ.csv|ФАЙЛ.jsonl] [--threads N] "
        "[--shard K/N] [--resume] [--margins] [--zones 1|2|12 [--zone-grid 65|129|257|513] --export-dir ПАПКА] [--json] "
        "[--export ФАЙЛ.geojson|ФАЙЛ.kml|ФАЙЛ.kmz]...\n"
        "      --defaults заполняет только недостающие столбцы; препятствия и антенны файла к строкам не применяются",
        kBatchOptions,
        runBatchCommand,
        "batch: таблица — CSV в UTF-8 (с BOM или без), строки LF или CRLF, разделитель «,» или «;»\n"
        "  (с «;» числа и с десятичной запятой), как в строке заголовка; столбец mapZoom необязателен.\n"
        "  Итог пишется в ФАЙЛ.partial и по концу переименовывается в ФАЙЛ; Ctrl-C и SIGTERM\n"
        "  останавливают, --resume продолжает. Код выхода: 0 — все строки ok, 1 — есть строки\n"
        "  с ошибкой (их число — в stderr), 2 — отказ или остановка.\n",
    };
    return command;
}

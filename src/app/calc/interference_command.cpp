/*
 * Runs the interference calculation for a table of links and writes one row per receiver, with an
 * optional pairs list and network files. The arguments are read and checked first, then the output
 * is locked, the table planned and the result file opened, which tells how many rows an earlier
 * run left. runInterference drives the rest through callbacks that format, write and report
 * progress. Only a run that was not stopped gives its files their final names, and the summary
 * covers kept and new rows together.
 */
#include "app/calc/interference_command.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/calc/batch_network_files.h"
#include "app/calc/batch_progress.h"
#include "app/calc/interference_network_files.h"
#include "app/calc/batch_result_file.h"
#include "app/calc/interrupt_stop.h"
#include "app/calc/link_options.h"
#include "app/calc/output_lock.h"
#include "app/calc/result_source.h"
#include "app/calc/shard_option.h"
#include "base/tav_error.h"
#include "core/input_text.h"
#include "interference/interference_output.h"
#include "interference/interference_run.h"
#include "io/json_text.h"
#include "network/link_table.h"
#include "network/network_run.h"

namespace {

// The checked command line. An empty `pairs` or `exports` turns that output off, and a shard count
// of 1 or less means the whole table.
struct TInterferenceArguments {
    std::string table;
    std::string geoDataPath;
    std::filesystem::path out;
    TBatchFormat format = TBatchFormat::csv;
    std::optional<std::filesystem::path> pairs;
    int threads = 0;
    TShard shard;
    bool resume = false;
    TInterferenceOptions options;
    std::vector<std::filesystem::path> exports;  // --export
};

// Both bounds are accepted, and the fallback is returned without a check against them. Writing the
// bounds with formatRoundTrip makes the error message state exactly the limits that are tested.
double optionalNumber(const TCalcOptions& o, std::string_view name, double fallback, double min, double max) {
    if (!o.has(name)) return fallback;
    return o.number(name, [min, max](double v) { return v >= min && v <= max; },
                    "от " + formatRoundTrip(min) + " до " + formatRoundTrip(max));
}

// "--acr-db ADJACENT,FAR".
void readChannelRejections(const TCalcOptions& o, TRejectionRules& rules) {
    // Returning here leaves both rejections at the values `rules` came with.
    if (!o.has("--acr-db")) return;
    const std::string& text = o.text("--acr-db");
    const std::size_t comma = text.find(',');
    const auto number = [&](std::string_view part) {
        const std::optional<double> value = parseDecimalNumber(part);
        // The range is tested in the negated form so that a NaN, for which every comparison is
        // false, would be refused too.
        if (!value || !(*value >= 0 && *value <= 200))
            throw TavError("Параметр «--acr-db»: " + quotedExcerpt(text) +
                           " — нужно два числа через запятую, дБ от 0 до 200 (например, 30,50).");
        return *value;
    };
    // Without a comma, `comma + 1` below would wrap from npos to 0 and both parts would be the
    // whole text, so "30" would silently set both rejections. The empty part is passed to reach
    // the lambda's error message. With "30,50" the comma is at 2, giving 30 for the adjacent
    // channel and 50 for the far one.
    if (comma == std::string::npos) number("");
    rules.adjacentChannelDb = number(std::string_view(text).substr(0, comma));
    rules.farChannelDb = number(std::string_view(text).substr(comma + 1));
}

// The defaults are the initial values of TInterferenceOptions itself: each field is passed as its
// own fallback, so an option left out keeps it.
TInterferenceOptions readOptions(const TCalcOptions& o) {
    TInterferenceOptions options;
    options.longPercent = optionalNumber(o, "--long-percent", options.longPercent, 0.001, 99.999);
    options.shortPercent = optionalNumber(o, "--short-percent", options.shortPercent, 0.001, 99.999);
    options.radiusKm = optionalNumber(o, "--radius-km", options.radiusKm, 1, 1000);
    options.rules.crossPolarDb = optionalNumber(o, "--xpd-db", options.rules.crossPolarDb, 0, 100);
    readChannelRejections(o, options.rules);
    return options;
}

TInterferenceArguments readArguments(const TCalcOptions& o) {
    TInterferenceArguments a;
    a.table = readTableArgument(o, "TABLE.csv");
    a.geoDataPath = readGeoDataPath(o);
    if (!o.has("--out")) throw TavError("Не задан файл результатов («--out ФАЙЛ.csv|ФАЙЛ.jsonl»).");
    a.out = o.text("--out");
    a.format = batchFormatOf(a.out);
    std::error_code ec;
    // Compares the files and not the spelling of the paths, so a link or a relative path to the
    // table is caught as well. The error code overload matters because the output usually does not
    // exist yet, and that must not throw.
    if (std::filesystem::equivalent(a.out, a.table, ec))
        throw TavError("Параметр «--out»: «" + a.out.string() + "» — это сама таблица связей.");
    a.resume = o.flag("--resume");
    if (o.has("--pairs")) {
        a.pairs = o.text("--pairs");
        if (a.pairs->extension() != ".csv")
            throw TavError("Параметр «--pairs»: «" + a.pairs->string() + "» — имя файла должно оканчиваться на .csv.");
        // A resumed run evaluates only the receivers after the kept rows, so the pairs of the
        // earlier ones would be absent from the list. The network files are refused below for the
        // same reason: they are built from receivers recorded in this run.
        if (a.resume)
            throw TavError("Параметр «--pairs»: список пар пишется по всему расчёту, а не по его продолжению («--resume»).");
    }
    a.exports = readNetworkExportFiles(o);
    if (!a.exports.empty() && a.resume)
        throw TavError("Параметр «--export»: файлы сети пишутся по всему расчёту, а не по его продолжению («--resume»).");
    a.threads = readThreadCount(o);
    if (o.has("--shard")) a.shard = readShard(o.text("--shard"));
    a.options = readOptions(o);
    return a;
}

// What the rows of this run are computed from (result_source.h): the table,
// the options that change the rows, the GeoData folder and the shard.
TResultSource interferenceSource(const TInterferenceArguments& a, std::stop_token stop) {
    const TInterferenceOptions& o = a.options;
    TResultSource source;
    // Hashing the content ties the source to what the table holds, not to its name. The stop token
    // is passed because the whole file has to be read.
    source.set("table", fileDigest(a.table, stop));
    // An option added later that changes the rows belongs in this text too. The thread count and
    // the pairs and export files are left out, as they are not inputs of a row. formatRoundTrip
    // keeps two different doubles from giving the same text.
    source.set("options", "long=" + formatRoundTrip(o.longPercent) + " short=" + formatRoundTrip(o.shortPercent) +
                              " radius=" + formatRoundTrip(o.radiusKm) + " acr=" +
                              formatRoundTrip(o.rules.adjacentChannelDb) + "," + formatRoundTrip(o.rules.farChannelDb) +
                              " xpd=" + formatRoundTrip(o.rules.crossPolarDb));
    addGeoDataSource(source, a.geoDataPath);
    source.set("shard", std::to_string(a.shard.index) + "/" + std::to_string(a.shard.count));
    return source;
}

// The pairs file: written to a temporary name and renamed at the end.
class TPairsFile {
public:
    // Without a path this object does nothing: each method returns at once, so the caller need not
    // ask whether the list was requested. A failed open is not tested here, because it leaves the
    // stream in a failed state and the header write that follows throws.
    explicit TPairsFile(const std::optional<std::filesystem::path>& path) : path_(path) {
        if (!path_) return;
        file_.open(TBatchResultFile::partialName(*path_), std::ios::binary | std::ios::trunc);
        write(TInterferenceOutput::pairsHeader());
    }
    void write(const std::string& text) {
        if (!path_ || text.empty()) return;
        // Flushing brings a full disk to light at this write, while the run can still be ended,
        // and leaves nothing buffered for complete() to lose.
        file_ << text << std::flush;
        if (!file_) throw TavError("Не удалось записать список пар «" + path_->string() + "».");
    }
    // To be called only after a finished run. If an exception skips it, the list stays under its
    // temporary name and an earlier file at the final path is untouched.
    void complete() {
        if (!path_) return;
        file_.close();
        std::error_code error;
        std::filesystem::rename(TBatchResultFile::partialName(*path_), *path_, error);
        if (error) throw TavError("Список пар не удаётся переименовать в «" + path_->string() + "».");
    }

private:
    std::optional<std::filesystem::path> path_;
    std::ofstream file_;
};

// `receivers` and the row counts include rows kept from an earlier run, while the pair counts
// cover this run only. The casts select the integer alternative of TValue.
TCalcReport summaryReport(const TInterferenceSummary& s, std::size_t receivers, const TInterferenceArguments& a) {
    TCalcReport report;
    report.add("receivers", static_cast<std::int64_t>(receivers));
    report.add("written", static_cast<std::int64_t>(s.written));
    report.add("failed", static_cast<std::int64_t>(s.failed));
    report.add("warned", static_cast<std::int64_t>(s.warned));
    report.add("pairsEvaluated", static_cast<std::int64_t>(s.pairsEvaluated));
    report.add("pairsPruned", static_cast<std::int64_t>(s.pairsPruned));
    report.add("out", a.out.string());
    return report;
}

TCalcReport runInterferenceCommand(const TCalcOptions& options) {
    const TInterferenceArguments a = readArguments(options);
    // A named object, so the lock lasts until the function returns and covers opening, writing and
    // renaming the results.
    const TOutputLock lock(a.out);
    // Created before the table is hashed, so that its token can stop the hashing as well as the
    // run.
    const TInterruptStop interrupt;
    TLinkTableReader table(a.table, std::nullopt);
    const TInterferenceOutput output(a.format);
    const TResultSource source = interferenceSource(a, interrupt.token());
    // The whole table is read before anything is written.
    const TLinkPlan network = planTable(table, false);
    // Only the receivers are divided among shards. `network` stays whole, since a transmitter from
    // another shard can still interfere with a receiver of this one.
    TLinkPlan victims = a.shard.count > 1 ? network.shard(a.shard.index, a.shard.count) : network;
    TBatchResultFile file(a.out, output.layout(), source, a.resume);
    // Has to follow the opening of the file, which supplies kept(). Cutting by the last kept line
    // works because rows are written in table order.
    if (file.kept().rows > 0) victims = victims.after(file.kept().lastLine);
    TPairsFile pairs(a.pairs);
    TInterferenceFilesExport exports(a.exports, table.header(), a.pairs.has_value());

    TBatchProgress progress(std::cerr, isatty(STDERR_FILENO) != 0, "Приёмники");
    // The callbacks hold references to the local objects above, so `run` must not be used beyond
    // this function. recording() wraps the formatter, which lets the export collect each receiver
    // as its row is made.
    const TInterferenceRun run{
        .geoDataPath = a.geoDataPath,
        .threads = a.threads,
        .options = a.options,
        .rowText = exports.recording([&output](const TReceiverInterference& receiver) { return output.text(receiver); }),
        .write = [&file](const std::string& row) { file.write(row); },
        .writePairs = [&pairs](const std::string& text) { pairs.write(text); },
        .progress = [&progress](std::size_t done, std::size_t total) { progress.update(done, total); },
        .stop = interrupt.token()};
    TInterferenceSummary summary = runInterference(network, victims, tableRowSource(table), run);
    // `victims` no longer contains the kept links, so their rows are added back: with two
    // receivers per link, 10 links left and 6 kept rows make 26.
    const std::size_t receivers = kReceiversPerLink * victims.links.size() + file.kept().rows;
    // The run counts only its own rows. Adding the kept ones makes the summary describe the whole
    // file, and a failed row from an earlier run still leads to exit status 1.
    summary.written += file.kept().rows;
    summary.failed += file.kept().failed;
    summary.warned += file.kept().warned;
    // Thrown before complete(), so the rows stay in the partial file where a resumed run looks for
    // them.
    if (summary.stopped)
        throw TavError("Расчёт остановлен: записано " + std::to_string(summary.written) + " строк из " +
                       std::to_string(receivers) + "; продолжить — та же команда с «--resume».");
    // The results get their final name first; an error in the pairs list or the network files then
    // no longer affects them.
    file.complete();
    pairs.complete();
    exports.write(victims, tableRowSource(table));
    TCalcReport report = summaryReport(summary, receivers, a);
    if (summary.warned > 0)
        std::cerr << "tav-calc: предупреждение: строк с предупреждениями: " << summary.warned << " из " << receivers
                  << " (столбец «warnings»).\n";
    // Not an exception, because the rows are written and the report must still be printed. The
    // message goes to standard error, which keeps the JSON on standard output parseable.
    if (summary.failed > 0) {
        std::cerr << "tav-calc: строк с ошибкой: " << summary.failed << " из " << receivers << ".\n";
        report.setExitStatus(1);
    }
    return report;
}

// The fields are name, takesValue and repeatable. The size must equal the number of entries: a
// larger one would compile and add rules with an empty name.
constexpr std::array<TOptionRule, 13> kInterferenceOptions{{
    {"--geodata"}, {"--out"}, {"--pairs"}, {"--long-percent"}, {"--short-percent"}, {"--radius-km"},
    {"--acr-db"}, {"--xpd-db"}, {"--threads"}, {"--shard"}, {"--resume", false}, {kJsonFlag, false},
    {"--export", true, true},
}};

}  // namespace

// The object is static because the dispatcher keeps its address in a table for the life of the
// program.
const TCalcCommand& interferenceCommand() {
    static const TCalcCommand command{
        "interference",
        "interference ТАБЛИЦА.csv --geodata ПАПКА --out ФАЙЛ.csv|ФАЙЛ.jsonl [--pairs ПАРЫ.csv] "
        "[--long-percent 20] [--short-percent 0.01] [--radius-km 200] [--acr-db 30,50] [--xpd-db 25] "
        "[--threads N] [--shard K/N] [--resume] [--json] [--export ФАЙЛ.geojson|ФАЙЛ.kml|ФАЙЛ.kmz]...",
        kInterferenceOptions,
        runInterferenceCommand,
        "interference: таблица — как у batch, со столбцом spectrumWidthMHz (и необязательными signalBase,\n"
        "  noiseFigureDb1, noiseFigureDb2). Строка на приёмник (12: станция 2 принимает станцию 1; 21 — обратно).\n"
        "  Помеха I = P + Gпрд − Aпрд − Lb(Tpc) + Gпрм − Aпрм − FDR − XPD по полной модели P.2001;\n"
        "  обычный критерий защиты — I/N ≤ −10 дБ. Коды выхода — как у batch; части сводит merge.\n",
    };
    return command;
}

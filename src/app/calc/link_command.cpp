/*
 * Runs one link calculation from the command line to the report. The options become one
 * TLinkArguments, the session loads the terrain for the map area and calculates, and the CSV, the
 * exports and the report are then made from what the session holds. The options are read before
 * the session exists, so a mistake in them costs no calculation. No file is written until the
 * calculation has ended without a stop and its results have passed the finite checks.
 */
#include "app/calc/link_command.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <iostream>

#include "core/finite_results.h"
#include "app/calc/interrupt_stop.h"
#include "app/calc/link_options.h"
#include "app/calc/link_report.h"
#include "app/calc/stage_progress.h"
#include "app/calc/zone_csv.h"
#include "core/data_warnings.h"
#include "core/input_check.h"
#include "core/field_value.h"
#include "core/input_check.h"
#include "core/link_session.h"
#include "core/path_area.h"
#include "core/presets.h"
#include "core/input_text.h"
#include "base/tav_error.h"
#include "export/link_export.h"
#include "io/id_file.h"
#include "network/link_view.h"

namespace {

// The command line after its checks; the steps after readLinkArguments use this and no longer the
// options. An empty `bounds` means that the area is derived from the input.
struct TLinkArguments {
    TInputData input;
    std::string geoDataPath;  // ends with "/"
    std::optional<TMapEdges> bounds;
    TZoneChoice zones;
    int threads = 0;  // all cores
    std::optional<std::filesystem::path> zonesCsv;
    std::vector<std::filesystem::path> exports;
};

// The names passed over are collected on the way, so when no preset matches, the message can list
// every one of them.
TInputData presetInput(const std::string& name) {
    std::string names;
    for (const TPreset& preset : presets()) {
        if (preset.name == name) return applyPreset(preset, TInputData{});
        names += (names.empty() ? "" : ", ") + std::string(preset.name);
    }
    throw TavError("Параметр «--preset»: набора " + quotedExcerpt(name) + " нет; есть " + names + ".");
}

TInputData fileInput(const std::string& file) {
    std::optional<TInputData> input = readIDFile(file, TInputData{});
    if (!input) throw TavError("Файл исходных данных «" + file + "» не удаётся открыть.");
    checkInputForCalculation(*input);  // before its coordinates place the map area
    return *input;
}

TInputData readInput(const TCalcOptions& o) {
    const auto& files = o.positionals();
    if (files.size() > 1) throw TavError("Лишний аргумент " + quotedExcerpt(files[1]) + ": нужен один файл исходных данных.");
    if (o.has("--preset")) {
        // Refused rather than letting one of the two sources win unnoticed.
        if (!files.empty()) throw TavError("Задан и файл «" + files.front() + "», и «--preset»: нужно что-то одно.");
        return presetInput(o.text("--preset"));
    }
    if (files.empty()) throw TavError("Не задан файл исходных данных (FILE.dat) или «--preset».");
    return fileInput(files.front());
}

// "N,S,E,W" in degrees.
TMapEdges readBounds(const std::string& text) {
    std::array<double, 4> values{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The first three fields end at a comma and the last one at the end of the text: in
        // "56,55,38,37" they start at 0, 3, 6 and 9. When a comma is missing, find gives npos, the
        // value stays empty and the error is thrown before `start` is moved.
        const std::size_t comma = k + 1 < values.size() ? text.find(',', start) : text.size();
        const std::optional<double> value =
            comma == std::string::npos ? std::nullopt : parseDecimalNumber(std::string_view(text).substr(start, comma - start));
        if (!value)
            throw TavError("Параметр «--bounds»: " + quotedExcerpt(text) + " — нужны четыре числа через запятую: север,юг,восток,запад.");
        values[k] = *value;
        start = comma + 1;
    }
    return {values[0], values[1], values[2], values[3]};
}

void readZones(const TCalcOptions& o, TLinkArguments& a) {
    // readZoneChoice ties --zone-grid to --zones but does not look at --zones-csv, so that
    // dependency is checked here.
    if (o.has("--zones-csv") && !o.has("--zones"))
        throw TavError("Параметр «--zones-csv» требует «--zones»: какие зоны записать.");
    a.zones = readZoneChoice(o);
    if (o.has("--zones-csv")) a.zonesCsv = o.text("--zones-csv");
}

// Checked before the calculation, so that a mistyped name costs no time.
std::vector<std::filesystem::path> readExports(const TCalcOptions& o) {
    std::vector<std::filesystem::path> files;
    for (const std::string& file : o.texts("--export")) {
        if (!exportFormatOf(file))
            throw TavError("Параметр «--export»: формат файла " + quotedExcerpt(file) + " не известен по расширению; допустимы " +
                           exportExtensions() + ".");
        files.emplace_back(file);
    }
    return files;
}

TLinkArguments readLinkArguments(const TCalcOptions& o) {
    TLinkArguments a;
    a.input = readInput(o);
    a.geoDataPath = readGeoDataPath(o);
    if (o.has("--bounds")) a.bounds = readBounds(o.text("--bounds"));
    readZones(o, a);
    a.threads = readThreadCount(o);
    a.exports = readExports(o);
    return a;
}

// The warnings about the data of the link: said once, on standard error and
// in the report.
std::vector<std::string> dataWarnings(const TLinkSession& session, const TLinkArguments& a) {
    // Reads the session's height map, so it has to come after loadArea.
    const std::vector<std::string> warnings =
        linkDataWarnings(a.geoDataPath, session.heightMap(), a.input, a.zones.any());
    for (const std::string& warning : warnings) std::cerr << "tav-calc: предупреждение: " << warning << "\n";
    return warnings;
}

// The smallest area holding both.
TMapEdges joined(const TMapEdges& a, const TMapEdges& b) {
    // For example, latitudes 56 to 55 joined with 55.5 to 54 give 56 to 54.
    return {std::max(a.north, b.north), std::min(a.south, b.south), std::max(a.east, b.east),
            std::min(a.west, b.west)};
}

// Loads the area of the map and, when the path leaves its tiles, the tiles
// the path needs with it; an area given by --bounds is the user's choice and
// is refused rather than widened. The profile then reads only loaded terrain.
void loadArea(TLinkSession& session, const TLinkArguments& a, const TMapEdges& area) {
    session.hgtMap(area);
    const std::optional<std::string> outside = pathOutsideLoadedArea(session.heightMap(), a.input);
    if (!outside) return;
    if (a.bounds) throw TavError("Параметр «--bounds»: " + *outside);
    // Asks for the union, not for the path's area alone, so that the area first chosen stays
    // included.
    session.hgtMap(joined(area, pathArea(stationPoint(a.input, 1), stationPoint(a.input, 2))));
}

TCalcReport runLink(const TCalcOptions& options) {
    const TLinkArguments a = readLinkArguments(options);
    TLinkSession session(a.geoDataPath);
    session.setThreadCount(a.threads);
    session.inputData() = a.input;
    // This area is also the one given to calculate for the zone grid. It stays as it is when
    // loadArea has to load more tiles for the path.
    const TMapEdges area = a.bounds.value_or(linkView(a.input));
    loadArea(session, a, area);
    const std::vector<std::string> warnings = dataWarnings(session, a);
    // Created after the map is loaded, so until then Ctrl-C ends the process in the usual way. It
    // lives until the function returns, so a signal that arrives while the files are being written
    // does not cut them off.
    const TInterruptStop interrupt;
    TStageProgress progress(std::cerr, isatty(STDERR_FILENO) != 0);
    const TCalcOutput output =
        session.calculate({a.zones.zone1, a.zones.zone2, area, a.zones.gridSide}, progress.control(interrupt.token()));
    // Must stay ahead of the first write: the message promises that nothing has been written.
    if (output.stopped) throw TavError("Расчёт остановлен (Ctrl-C): ничего не записано.");
    requireFiniteResults(session.linkResults(), output.marginSeries);
    requireFiniteZones(session.zoneGrid(), a.zones.zone1, a.zones.zone2);
    if (a.zonesCsv) writeZoneCsv(*a.zonesCsv, session.zoneGrid());
    for (const std::filesystem::path& file : a.exports) {
        exportLink(file, {session.inputData(), session.linkResults(), session.pathProfile(), session.zoneGrid(),
                          {a.zones.zone1, a.zones.zone2}});
    }
    return linkReport(session, output, a.zones.any(), warnings);
}

// The first flag after a name is false for an option that takes no value (--json); the second
// marks one that may be repeated (--export).
constexpr std::array<TOptionRule, 9> kLinkOptions{{
    {"--geodata"}, {"--bounds"}, {"--zones"}, {"--zone-grid"}, {"--threads"}, {"--zones-csv"}, {"--preset"},
    {kJsonFlag, false}, {"--export", true, true},
}};

}  // namespace

// The command has an empty name because the link calculation is called without a command word. It
// is static since callers get a reference to it.
const TCalcCommand& linkCommand() {
    static const TCalcCommand command{
        "",
        "[--geodata ПАПКА] [--bounds С,Ю,В,З] [--zones 1|2|12] [--zone-grid 65|129|257|513] [--threads N] [--json] "
        "[--zones-csv ФАЙЛ] [--export ФАЙЛ.tif|.kmz|.geojson|.kml|.csv ...] "
        "ФАЙЛ.dat | --preset МВ|ДМВ|СМВ|ММВ",
        kLinkOptions,
        runLink,
    };
    return command;
}

#include "app/geodata/geodata_commands.h"

#include <array>
#include <optional>

#include "app/calc/calc_options.h"
#include "app/calc/interrupt_stop.h"
#include "app/geodata/progress_meter.h"
#include "app/tav_version.h"
#include "core/input_text.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "geodata/area_fetch.h"
#include "geodata/folder_check.h"
#include "climate/itu_map_digest.h"
#include "geodata/itu_maps.h"
#include "geodata/raster_import.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kIncomplete = 1;
constexpr int kStopped = 2;

const std::string kUsage =
    "usage:\n"
    "  tav-geodata terrain --out DIR [--bounds N,S,E,W] [--replace] RASTER...\n"
    "  tav-geodata landcover --out DIR --classes worldcover|cgls|codes|FILE.csv [--bounds N,S,E,W] [--replace] RASTER...\n"
    "  tav-geodata itu --out DIR [--replace] [FROM]\n"
    "  tav-geodata check DIR [--bounds N,S,E,W]\n"
    "  tav-geodata fetch --out DIR --bounds N,S,E,W [--dem glo30|glo90] [--dem-url URL] [--landcover-url URL] [--replace]\n"
    "  tav-geodata --help | --version\n";

constexpr std::array<TOptionRule, 3> kImportOptions{{{"--out"}, {"--bounds"}, {"--replace", false}}};
constexpr std::array<TOptionRule, 4> kLandCoverOptions{{{"--out"}, {"--bounds"}, {"--replace", false}, {"--classes"}}};
constexpr std::array<TOptionRule, 2> kItuOptions{{{"--out"}, {"--replace", false}}};
constexpr std::array<TOptionRule, 1> kCheckOptions{{{"--bounds"}}};
constexpr std::array<TOptionRule, 6> kFetchOptions{
    {{"--out"}, {"--bounds"}, {"--dem"}, {"--dem-url"}, {"--landcover-url"}, {"--replace", false}}};

std::optional<TGeoBounds> boundsOption(const TCalcOptions& o) {
    if (!o.has("--bounds")) return std::nullopt;
    return parseBounds(o.text("--bounds"), "Параметр «--bounds»");
}

TImportRequest importRequest(const TCalcOptions& o) {
    if (o.positionals().empty()) throw TavError("Не задано ни одного растра.");
    return {o.positionals(), o.text("--out"), boundsOption(o), o.flag("--replace")};
}

void printSummary(std::ostream& out, const TImportSummary& s) {
    out << "записано плиток: " << s.written << ", оставлено как были: " << s.kept << ", без данных: " << s.empty
        << (s.stopped ? " (остановлено)" : "") << '\n';
}

int terrainCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const TCalcOptions o = TCalcOptions::parse(args, kImportOptions);
    printSummary(out, importTerrain(importRequest(o), TProgressMeter(err, "рельеф")));
    return 0;
}

int landCoverCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const TCalcOptions o = TCalcOptions::parse(args, kLandCoverOptions);
    const TClassTable classes = classTableByName(o.text("--classes"));
    printSummary(out, importLandCover(importRequest(o), classes, TProgressMeter(err, "земной покров")));
    return 0;
}

int ituCommand(std::span<const std::string> args, std::ostream& out) {
    const TCalcOptions o = TCalcOptions::parse(args, kItuOptions);
    if (o.positionals().size() > 1) throw TavError("Лишний аргумент " + quotedExcerpt(o.positionals()[1]) + ": нужна одна папка карт.");
    const std::string from = o.positionals().empty() ? projectItuFolder() : o.positionals().front();
    const std::string folder = o.text("--out");
    const int kept = installItuMaps(from, folder, o.flag("--replace") ? TMapInstall::replaceAll : TMapInstall::keepPresent);
    out << "карты МСЭ-R установлены из " << from;
    if (kept > 0) out << ", оставлено как были: " << kept << " (заменить их: --replace)";
    out << '\n';
    const std::vector<std::string> inexact = inexactItuMaps(folder + "/");
    if (!inexact.empty()) out << "предупреждение: " << inexactMapsWarning(inexact, folder) << '\n';
    return inexact.empty() ? 0 : kIncomplete;
}

std::string tileLine(const TTileStatus& t) {
    std::string line = t.name + "  рельеф: " + (t.terrain ? "есть" : "НЕТ");
    if (!t.terrainProblem.empty()) line += " (" + t.terrainProblem + ")";
    if (t.voidShare) line += ", пустоты " + formatHundredths(100 * *t.voidShare) + " %";
    line += "  покров: " + std::string(t.landCover ? "есть" : "НЕТ (плитка считается морем)");
    if (!t.coverProblem.empty()) line += " (" + t.coverProblem + ")";
    return line;
}

int checkCommand(std::span<const std::string> args, std::ostream& out) {
    const TCalcOptions o = TCalcOptions::parse(args, kCheckOptions);
    if (o.positionals().size() != 1) throw TavError("Нужна одна папка GeoData: tav-geodata check DIR.");
    const TFolderReport report = checkGeoDataFolder(o.positionals().front(), boundsOption(o));
    for (const TTileStatus& tile : report.tiles) out << tileLine(tile) << '\n';
    if (report.tiles.empty()) out << "плиток нет\n";
    for (const std::string& problem : report.ituProblems) out << "Карты МСЭ-R: " << problem << '\n';
    if (report.ituProblems.empty()) out << "Карты МСЭ-R: все четырнадцать на месте, читаются и точны\n";
    out << (report.complete() ? "для расчёта всё есть\n" : "для расчёта чего-то не хватает\n");
    return report.complete() ? 0 : kIncomplete;
}

TFetchRequest fetchRequest(const TCalcOptions& o) {
    if (!o.positionals().empty()) throw TavError("Лишний аргумент " + quotedExcerpt(o.positionals().front()) + ".");
    TFetchRequest request;
    request.outFolder = o.text("--out");
    request.bounds = parseBounds(o.text("--bounds"), "Параметр «--bounds»");
    if (o.has("--dem")) request.dem = demProductByName(o.text("--dem"), "Параметр «--dem»");
    if (o.has("--dem-url")) request.demBase = o.text("--dem-url");
    if (o.has("--landcover-url")) request.landCoverBase = o.text("--landcover-url");
    request.replace = o.flag("--replace");
    return request;
}

// Each tile on a line of its own as it is done; Ctrl-C stops after it.
int fetchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const TFetchRequest request = fetchRequest(TCalcOptions::parse(args, kFetchOptions));
    const TInterruptStop interrupt;
    const TFetchSummary summary = fetchArea(request, [&err, &interrupt](const TFetchProgress& p) {
        err << "[" << p.tilesDone << " из " << p.tilesTotal << "] " << fetchedTileLine(*p.tile) << std::endl;
        return !interrupt.interrupted();
    });
    int sea = 0, failedTiles = 0;
    for (const TFetchedTile& tile : summary.tiles) {
        const auto is = [&tile](TFetchOutcome o) { return tile.terrain.outcome == o || tile.landCover.outcome == o; };
        sea += is(TFetchOutcome::Sea);
        failedTiles += is(TFetchOutcome::Failed);
        if (is(TFetchOutcome::Sea) || is(TFetchOutcome::Failed)) out << fetchedTileLine(tile) << '\n';
    }
    out << "плиток: " << summary.tiles.size() << ", из них с морем: " << sea << ", не загружено: " << failedTiles
        << ", прочитано " << formatHundredths(static_cast<double>(summary.bytesRead) / 1e6) << " МБ"
        << (summary.stopped ? " (остановлено)" : "") << '\n';
    if (failedTiles > 0) out << "повторите команду: загрузятся только недостающие плитки\n";
    if (summary.stopped) return kStopped;
    return summary.complete() ? 0 : kIncomplete;
}

int dispatch(const std::string& command, std::span<const std::string> rest, std::ostream& out, std::ostream& err) {
    if (command == "terrain") return terrainCommand(rest, out, err);
    if (command == "landcover") return landCoverCommand(rest, out, err);
    if (command == "itu") return ituCommand(rest, out);
    if (command == "check") return checkCommand(rest, out);
    if (command == "fetch") return fetchCommand(rest, out, err);
    throw TavError("Неизвестная команда " + quotedExcerpt(command) + "; " + kUsage);
}

}  // namespace

int runGeoData(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args.front() == "--help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? kBadInput : 0;
    }
    if (args.front() == "--version") {
        out << "tav-geodata " << kTavVersion << '\n';
        return 0;
    }
    try {
        return dispatch(args.front(), args.subspan(1), out, err);
    } catch (const TavError& error) {
        err << "tav-geodata: " << error.what() << '\n';
        return kBadInput;
    }
}

#include "app/geodata/geodata_commands.h"

#include <array>
#include <optional>

#include "app/calc/calc_options.h"
#include "app/calc/interrupt_stop.h"
#include "app/geodata/progress_meter.h"
#include "app/tav_version.h"
#include "core/input_text.h"
#include "core/number_format.h"
#include "core/input_text.h"
#include "base/tav_error.h"
#include "geodata/area_fetch.h"
#include "geodata/folder_check.h"
#include "geodata/itu_maps.h"
#include "geodata/raster_import.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kIncomplete = 1;
constexpr int kStopped = 2;

const std::string kUsage =
    "Использование:\n"
    "  tav-geodata terrain --out ПАПКА [--bounds С,Ю,В,З] [--replace] РАСТР...\n"
    "  tav-geodata landcover --out ПАПКА --classes worldcover|cgls|codes|ФАЙЛ.csv [--bounds С,Ю,В,З] [--replace] "
    "РАСТР...\n"
    "  tav-geodata itu --out ПАПКА [ОТКУДА]\n"
    "  tav-geodata check ПАПКА [--bounds С,Ю,В,З]\n"
    "  tav-geodata fetch --out ПАПКА --bounds С,Ю,В,З [--dem glo30|glo90] [--dem-url URL] [--landcover-url URL] "
    "[--replace]\n"
    "  tav-geodata --help\n"
    "  tav-geodata --version\n";

// What --help prints after the forms.
const std::string kNotes =
    "terrain: плитки рельефа (SRTM3/, по одному градусу, шаг 3″) из растров высот (GeoTIFF, VRT и другие\n"
    "  форматы GDAL).\n"
    "landcover: плитки земного покрова (LCV/) из растров классов; --classes — таблица перевода классов\n"
    "  источника в коды программы.\n"
    "itu: девять цифровых карт МСЭ-R в ПАПКА/ITU, из папки ОТКУДА или из карт, поставляемых с программой.\n"
    "check: что есть в папке GeoData (плитки рельефа и покрова, карты МСЭ-R) и хватает ли этого для расчёта.\n"
    "fetch: рельеф Copernicus DEM (glo30 — 1″, glo90 — 3″) и покров ESA WorldCover для области из открытых\n"
    "  хранилищ или с зеркал (--dem-url, --landcover-url), плитки строятся как в terrain и landcover.\n"
    "  Ctrl-C останавливает; повтор команды загружает только недостающие плитки.\n"
    "--bounds С,Ю,В,З: север, юг, восток и запад области в градусах (север и восток положительны).\n"
    "--replace: перестроить плитки, которые уже есть (без него они остаются как были).\n"
    "Код выхода: 0 — готово, 1 — для расчёта чего-то не хватает (check) или не все плитки загружены\n"
    "  (fetch), 2 — отказ или остановка.\n";

constexpr std::array<TOptionRule, 3> kImportOptions{{{"--out"}, {"--bounds"}, {"--replace", false}}};
constexpr std::array<TOptionRule, 4> kLandCoverOptions{{{"--out"}, {"--bounds"}, {"--replace", false}, {"--classes"}}};
constexpr std::array<TOptionRule, 1> kItuOptions{{{"--out"}}};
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
    installItuMaps(from, o.text("--out"));
    out << "карты МСЭ-R установлены из " << from << '\n';
    return 0;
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
    if (report.ituProblems.empty()) out << "Карты МСЭ-R: все девять на месте и читаются\n";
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
    if (args.empty()) {
        err << "tav-geodata: не задана команда.\n" << kUsage;
        return kBadInput;
    }
    if (args.front() == "--help" || args.front() == "-h") {
        out << kUsage << kNotes;
        return 0;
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

/*
 * Runs the tav-geodata command line: the first argument picks a command, whose handler parses the
 * rest against its own option table, calls the geodata library and turns the result into Russian
 * text and an exit code. Results go to out, progress and refusals to err. Handlers report bad
 * input by throwing TavError, which the entry function turns into a message and code 2. Terrain,
 * check and fetch share one rule for voids: tiles above the tolerable share are listed, and they
 * make the result incomplete unless --allow-voids is given.
 */
#include "app/geodata/geodata_commands.h"

#include <array>
#include <cstdlib>
#include <iostream>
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
#include "geodata/tile_reading.h"

namespace {

// A refusal and a stop share code 2, so scripts can tell them apart only by the text. Code 1 means
// that the command ran to its end but the data still lack something. The help text states these
// values, so both must change together.
constexpr int kBadInput = 2;
constexpr int kIncomplete = 1;
constexpr int kStopped = 2;

// Printed by --help, when no command is given, and inside the error for an unknown command.
const std::string kUsage =
    "Использование:\n"
    "  tav-geodata terrain --out ПАПКА [--bounds С,Ю,В,З] [--replace] [--allow-voids] РАСТР...\n"
    "  tav-geodata landcover --out ПАПКА --classes worldcover|cgls|codes|ФАЙЛ.csv [--bounds С,Ю,В,З] [--replace] "
    "РАСТР...\n"
    "  tav-geodata itu --out ПАПКА [--replace] [ОТКУДА]\n"
    "  tav-geodata check ПАПКА [--bounds С,Ю,В,З] [--allow-voids]\n"
    "  tav-geodata fetch --out ПАПКА --bounds С,Ю,В,З [--dem glo30|glo90] [--dem-url URL] [--landcover-url URL] "
    "[--replace]\n"
    "                    [--allow-voids] [--missing-is-sea]\n"
    "  tav-geodata --help\n"
    "  tav-geodata --version\n";

// What --help prints after the forms.
const std::string kNotes =
    "terrain: плитки рельефа (SRTM3/, по одному градусу, шаг 3″) из растров высот (GeoTIFF, VRT и другие\n"
    "  форматы GDAL).\n"
    "landcover: плитки земного покрова (LCV/) из растров классов; --classes — таблица перевода классов\n"
    "  источника в коды программы.\n"
    "itu: четырнадцать цифровых карт МСЭ-R в ПАПКА/ITU, из папки ОТКУДА или из карт, поставляемых с программой;\n"
    "  карты, которые в папке уже есть, остаются, если не задан --replace.\n"
    "check: что есть в папке GeoData (плитки рельефа и покрова, пустоты, карты МСЭ-R и их точность) и хватает ли\n"
    "  этого для расчёта.\n"
    "fetch: рельеф Copernicus DEM (glo30 — 1″, glo90 — 3″) и покров ESA WorldCover для области из открытых\n"
    "  хранилищ или с зеркал (--dem-url, --landcover-url), плитки строятся как в terrain и landcover.\n"
    "  Ctrl-C останавливает; повтор команды загружает только недостающие плитки.\n"
    "--bounds С,Ю,В,З: север, юг, восток и запад области в градусах (север и восток положительны).\n"
    "--replace: перестроить плитки (для itu — заменить карты), которые уже есть (без него они остаются как были).\n"
    "--allow-voids: принять плитки рельефа, в которых больше 1 % пустот (узлов без данных).\n"
    "--missing-is-sea: считать морем каждую плитку, которой нет на сервере (HTTP 404).\n"
    "Код выхода: 0 — готово, 1 — для расчёта чего-то не хватает (check) или не все плитки загружены\n"
    "  (fetch), 2 — отказ или остановка.\n";

// In these tables the entries marked false are switches, read with flag(); the others carry a
// value, read with text(). A new option must be entered here as well as read in its handler.
constexpr std::array<TOptionRule, 4> kTerrainOptions{
    {{"--out"}, {"--bounds"}, {"--replace", false}, {"--allow-voids", false}}};
constexpr std::array<TOptionRule, 4> kLandCoverOptions{{{"--out"}, {"--bounds"}, {"--replace", false}, {"--classes"}}};
constexpr std::array<TOptionRule, 2> kItuOptions{{{"--out"}, {"--replace", false}}};
constexpr std::array<TOptionRule, 2> kCheckOptions{{{"--bounds"}, {"--allow-voids", false}}};
constexpr std::array<TOptionRule, 8> kFetchOptions{{{"--out"},
                                                    {"--bounds"},
                                                    {"--dem"},
                                                    {"--dem-url"},
                                                    {"--landcover-url"},
                                                    {"--replace", false},
                                                    {"--allow-voids", false},
                                                    {"--missing-is-sea", false}}};

// An absent option is not an error here and gives nullopt. The fetch command does not go through
// this function, as it reads its bounds unconditionally.
std::optional<TGeoBounds> boundsOption(const TCalcOptions& o) {
    if (!o.has("--bounds")) return std::nullopt;
    return parseBounds(o.text("--bounds"), "Параметр «--bounds»");
}

// Shared by the terrain and land-cover imports. The values are matched by position, so their order
// must follow the request type. The token comes from the caller's interrupt object, which the
// caller keeps alive as a local variable until the import returns.
TImportRequest importRequest(const TCalcOptions& o, const TInterruptStop& interrupt) {
    if (o.positionals().empty()) throw TavError("Не задано ни одного растра.");
    return {o.positionals(), o.text("--out"), boundsOption(o), o.flag("--replace"), interrupt.token()};
}

// Takes a fraction, not a percentage: 0.8993 becomes 89.93 %.
std::string percent(double share) { return formatHundredths(100 * share) + " %"; }

// "пустоты (нет данных) больше 1 %: N57E011 — 89.93 %, ..." for the tiles
// beyond the tolerable share, or "".
std::string voidsBeyondTolerable(const std::vector<TTileVoidShare>& tiles) {
    // The comparison is strict, so a tile exactly at the tolerable share is not listed. An empty
    // result doubles as the answer "no tile has too many voids", which the callers test to choose
    // the exit code.
    std::string list;
    for (const TTileVoidShare& tile : tiles)
        if (tile.share > kTolerableVoidShare) list += (list.empty() ? "" : ", ") + tile.name + " — " + percent(tile.share);
    if (list.empty()) return list;
    return "пустоты рельефа (нет данных) больше " + percent(kTolerableVoidShare) + " в плитках: " + list +
           ". Расчёт над ними возьмёт заполненные высоты с предупреждением; дополните рельеф другим растром "
           "или, если пустоты ожидаемы, повторите с --allow-voids\n";
}

// The summary; 1 when tiles hold more voids than tolerable and they are not allowed.
int printSummary(std::ostream& out, const TImportSummary& s, bool allowVoids) {
    out << "записано плиток: " << s.written << ", оставлено как были: " << s.kept << ", без данных: " << s.empty
        << (s.stopped ? " (остановлено)" : "") << '\n';
    // Tiles that were unreadable and got rebuilt are named with the reason, since they were
    // replaced even without --replace.
    for (const TRebuiltTile& tile : s.rebuilt) out << tile.name << ": прежняя плитка не читалась и построена заново (" << tile.problem << ")\n";
    for (const TTileVoidShare& tile : s.voids) out << tile.name << ": пустоты (нет данных) " << percent(tile.share) << '\n';
    // A stop outranks the void check: the tiles done so far are reported above, but no verdict is
    // given on an unfinished set.
    if (s.stopped) return kStopped;
    const std::string tooMany = voidsBeyondTolerable(s.voids);
    // The list is printed even when voids are allowed; the option changes only the exit code.
    out << tooMany;
    return tooMany.empty() || allowVoids ? 0 : kIncomplete;
}

// Options are parsed before the interrupt object exists and before any import work begins. The
// progress meter writes to err, so out carries only the summary.
int terrainCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const TCalcOptions o = TCalcOptions::parse(args, kTerrainOptions);
    const TInterruptStop interrupt;
    const TImportSummary summary = importTerrain(importRequest(o, interrupt), TProgressMeter(err, "рельеф"));
    return printSummary(out, summary, o.flag("--allow-voids"));
}

// The class table is resolved before the import starts. The void allowance is fixed at false
// because this command's option table has no --allow-voids.
int landCoverCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const TCalcOptions o = TCalcOptions::parse(args, kLandCoverOptions);
    const TClassTable classes = classTableByName(o.text("--classes"));
    const TInterruptStop interrupt;
    return printSummary(out, importLandCover(importRequest(o, interrupt), classes, TProgressMeter(err, "земной покров")), false);
}

// Without a source argument the maps come from the project's own folder. Maps already present stay
// unless --replace is given, and their number is reported so that the user knows that the folder
// may hold a mixture.
int ituCommand(std::span<const std::string> args, std::ostream& out) {
    const TCalcOptions o = TCalcOptions::parse(args, kItuOptions);
    if (o.positionals().size() > 1) throw TavError("Лишний аргумент " + quotedExcerpt(o.positionals()[1]) + ": нужна одна папка карт.");
    const std::string from = o.positionals().empty() ? projectItuFolder() : o.positionals().front();
    const std::string folder = o.text("--out");
    const int kept = installItuMaps(from, folder, o.flag("--replace") ? TMapInstall::replaceAll : TMapInstall::keepPresent);
    out << "карты МСЭ-R установлены из " << from;
    if (kept > 0) out << ", оставлено как были: " << kept << " (заменить их: --replace)";
    out << '\n';
    // The check runs on the target folder after the installation, so it covers kept maps as well
    // as fresh ones. Inexact maps give a warning and code 1, though the installation itself went
    // through.
    const std::vector<std::string> inexact = inexactItuMaps(folder + "/");
    if (!inexact.empty()) out << "предупреждение: " << inexactMapsWarning(inexact, folder) << '\n';
    return inexact.empty() ? 0 : kIncomplete;
}

// Presence and problem are shown independently, so a line can say that a tile is there and still
// name what is wrong with it. An unknown void share counts as 0 and is left out.
std::string tileLine(const TTileStatus& t) {
    std::string line = t.name + "  рельеф: " + (t.terrain ? "есть" : "НЕТ");
    if (!t.terrainProblem.empty()) line += " (" + t.terrainProblem + ")";
    if (t.voidShare.value_or(0) > 0) line += ", пустоты (нет данных) " + percent(*t.voidShare);
    line += "  покров: " + std::string(t.landCover ? "есть" : "НЕТ (плитка считается морем)");
    if (!t.coverProblem.empty()) line += " (" + t.coverProblem + ")";
    return line;
}

// Needs exactly one folder. Each tile gets a line, then come the excessive voids, the climate maps
// and the verdict.
int checkCommand(std::span<const std::string> args, std::ostream& out) {
    const TCalcOptions o = TCalcOptions::parse(args, kCheckOptions);
    if (o.positionals().size() != 1) throw TavError("Нужна одна папка GeoData: tav-geodata check DIR.");
    TFolderReport report = checkGeoDataFolder(o.positionals().front(), boundsOption(o));
    // The folder check is not told about --allow-voids. The choice is put on the report here,
    // ahead of the complete() calls that decide the verdict and the exit code.
    report.voidsAllowed = o.flag("--allow-voids");
    std::vector<TTileVoidShare> voids;
    for (const TTileStatus& tile : report.tiles) {
        out << tileLine(tile) << '\n';
        // Every share above zero is collected; the tolerable limit is applied later, in
        // voidsBeyondTolerable.
        if (tile.voidShare.value_or(0) > 0) voids.push_back({tile.name, *tile.voidShare});
    }
    if (report.tiles.empty()) out << "плиток нет\n";
    out << voidsBeyondTolerable(voids);
    for (const std::string& problem : report.ituProblems) out << "Карты МСЭ-R: " << problem << '\n';
    if (report.ituProblems.empty()) out << "Карты МСЭ-R: все четырнадцать на месте, читаются и точны\n";
    out << (report.complete() ? "для расчёта всё есть\n" : "для расчёта чего-то не хватает\n");
    return report.complete() ? 0 : kIncomplete;
}

// Fills everything except the stop token, which fetchCommand adds. Options left out keep the
// defaults of TFetchRequest, hence the has() tests. --allow-voids is not passed on, because it
// affects only the exit code chosen after the fetch.
TFetchRequest fetchRequest(const TCalcOptions& o) {
    if (!o.positionals().empty()) throw TavError("Лишний аргумент " + quotedExcerpt(o.positionals().front()) + ".");
    TFetchRequest request;
    request.outFolder = o.text("--out");
    request.bounds = parseBounds(o.text("--bounds"), "Параметр «--bounds»");
    if (o.has("--dem")) request.dem = demProductByName(o.text("--dem"), "Параметр «--dem»");
    if (o.has("--dem-url")) request.demBase = o.text("--dem-url");
    if (o.has("--landcover-url")) request.landCoverBase = o.text("--landcover-url");
    request.replace = o.flag("--replace");
    request.missingIsSea = o.flag("--missing-is-sea");
    return request;
}

// Brings the fetch result into the form that voidsBeyondTolerable takes, so that fetched and
// imported tiles are judged by the same limit. Tiles without a known share are skipped.
std::vector<TTileVoidShare> terrainVoids(const TFetchSummary& summary) {
    std::vector<TTileVoidShare> voids;
    for (const TFetchedTile& tile : summary.tiles)
        if (tile.terrain.voidShare.value_or(0) > 0) voids.push_back({tile.name, *tile.terrain.voidShare});
    return voids;
}

// Each tile on a line of its own as it is done; Ctrl-C stops at once, also
// during a transfer.
int fetchCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const TCalcOptions options = TCalcOptions::parse(args, kFetchOptions);
    TFetchRequest request = fetchRequest(options);
    // Must outlive fetchArea, which gets both its token and, through the callback, a reference to
    // it.
    const TInterruptStop interrupt;
    request.stop = interrupt.token();
    const TFetchSummary summary = fetchArea(request, [&err, &interrupt](const TFetchProgress& p) {
        // endl flushes, so each tile's line shows at once even when err is buffered. Returning
        // false after Ctrl-C tells the fetch to go no further, beside the token that was set
        // above.
        err << "[" << p.tilesDone << " из " << p.tilesTotal << "] " << fetchedTileLine(*p.tile) << std::endl;
        return !interrupt.interrupted();
    });
    // These count tiles, not layers: a tile whose terrain and cover both failed adds 1. A tile
    // with one layer at sea and the other failed adds 1 to each count.
    int sea = 0, failedTiles = 0;
    for (const TFetchedTile& tile : summary.tiles) {
        const auto is = [&tile](TFetchOutcome o) { return tile.terrain.outcome == o || tile.landCover.outcome == o; };
        sea += is(TFetchOutcome::Sea);
        failedTiles += is(TFetchOutcome::Failed);
        // These tiles were already shown on err as progress; repeating them on out keeps them in
        // the saved result.
        if (is(TFetchOutcome::Sea) || is(TFetchOutcome::Failed)) out << fetchedTileLine(tile) << '\n';
    }
    out << "плиток: " << summary.tiles.size() << ", из них с морем: " << sea << ", не загружено: " << failedTiles
        << ", прочитано " << formatHundredths(static_cast<double>(summary.bytesRead) / 1e6) << " МБ"
        << (summary.stopped ? " (остановлено)" : "") << '\n';
    if (failedTiles > 0) out << "повторите команду: загрузятся только недостающие плитки\n";
    const std::string tooMany = voidsBeyondTolerable(terrainVoids(summary));
    out << tooMany;
    if (summary.transferLeft) {
        // A transfer left under way must not see GDAL's clean-up at exit.
        out.flush();
        // _Exit runs no destructors or exit handlers and need not flush any stream, so all output
        // must be flushed first. The standard streams are flushed too, since out and err may be
        // other streams. Control never returns to the caller from here.
        err.flush();
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(kStopped);
    }
    // As with the imports, a stop takes precedence over missing tiles and voids.
    if (summary.stopped) return kStopped;
    // Success needs both a complete fetch and voids that are tolerable or allowed; --allow-voids
    // does not excuse a failed tile.
    return summary.complete() && (tooMany.empty() || options.flag("--allow-voids")) ? 0 : kIncomplete;
}

// The rest excludes the command name. An unknown name throws, so the usage text reaches err
// through the same path as other refusals.
int dispatch(const std::string& command, std::span<const std::string> rest, std::ostream& out, std::ostream& err) {
    if (command == "terrain") return terrainCommand(rest, out, err);
    if (command == "landcover") return landCoverCommand(rest, out, err);
    if (command == "itu") return ituCommand(rest, out);
    if (command == "check") return checkCommand(rest, out);
    if (command == "fetch") return fetchCommand(rest, out, err);
    throw TavError("Неизвестная команда " + quotedExcerpt(command) + "; " + kUsage);
}

}  // namespace

// Help and version are recognised only as the first argument. Asked-for help goes to out with code
// 0, while a missing command sends the usage to err with code 2. The empty case must come first,
// because front() needs at least one element.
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
        // With a command alone, subspan(1) is an empty span, and the handler decides what is
        // lacking. Only TavError is turned into a message here; other exceptions pass on to the
        // caller.
        return dispatch(args.front(), args.subspan(1), out, err);
    } catch (const TavError& error) {
        err << "tav-geodata: " << error.what() << '\n';
        return kBadInput;
    }
}

/*
 * Fills a folder with terrain and land-cover tiles in phases: prepare the folder, plan two layers
 * per tile, ask the servers about the layers to be fetched, then build tile by tile. The plans
 * carry the state between phases, and a layer without a server status is one whose existing tile
 * is kept. Because the questions come before the building, a dead server or a wrong source address
 * ends the run before it writes a tile. Later trouble with a single layer is recorded as its
 * outcome and the loop goes on.
 */
#include "geodata/area_fetch.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/number_format.h"
#include "base/tav_error.h"
#include "geodata/gdal_dataset.h"
#include "geodata/itu_maps.h"
#include "geodata/raster_import.h"
#include "geodata/tile_archive.h"
#include "geodata/source_tile_list.h"
#include "geodata/stoppable_call.h"
#include "geodata/tile_reading.h"
#include "geodata/url_status.h"
#include "io/data_attribution.h"
#include "terrain/tiles.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTileSamples = static_cast<std::size_t>(kTileSide) * kTileSide;

using TImport = std::function<TImportSummary(const TImportRequest&)>;

struct TLayerPlan {
    std::string url;
    std::string base;           // the source's base URL
    fs::path archive;           // .../SRTM3/N57E011.hgt.zip
    std::string entry;          // N57E011.hgt
    std::size_t seaBytes;       // a sea tile: all zero (0 m, or code 0 water)
    bool terrain;               // heights, whose voids count
    TImport import;             // owns what it uses: it may outlive the fetch after a stop
    TTileReading existing;      // the tile there now; nothing read with `replace`
    // Stays empty for a layer that is kept; refuseSourceWithoutFiles and fetchLayer both rely on
    // that.
    std::optional<TUrlStatus> status;  // asked for the layers to be fetched
};

// A tile's two layers; `demFolder` names its DEM tile in the bucket's list.
struct TTilePlan {
    TTileCorner corner;
    std::string name;
    std::string demFolder;
    // The order is fixed: fetchArea takes index 0 as terrain and index 1 as land cover.
    std::array<TLayerPlan, 2> layers;  // terrain, land cover
};

// A tile that is there but could not be read counts as absent, so a rerun builds it again.
bool toFetch(const TLayerPlan& plan) { return !plan.existing.exists || !plan.existing.problem.empty(); }

// Bytes GDAL's network file systems read since the last reset: the sum over
// the request methods, at the top of GDAL's statistics.
std::uint64_t networkBytesRead() {
    char* json = VSINetworkStatsGetAsSerializedJSON(nullptr);
    if (json == nullptr) return 0;
    // The text is copied so that GDAL's buffer can be released at once with CPLFree.
    const std::string text(json);
    CPLFree(json);
    // The part from "handlers" on breaks the same traffic down again, so summing it too would
    // count bytes twice. If the word is not found, the whole text is searched.
    const std::string_view methods = std::string_view(text).substr(0, text.find("\"handlers\""));
    constexpr std::string_view kKey = "\"downloaded_bytes\":";
    std::uint64_t bytes = 0;
    // The number is read straight after the key and ends at the first character that is not a
    // digit. Parsing runs on the underlying string, which is null-terminated, so the cut view
    // needs no terminator of its own.
    for (std::size_t at = methods.find(kKey); at != std::string_view::npos; at = methods.find(kKey, at + 1))
        bytes += std::strtoull(methods.data() + at + kKey.size(), nullptr, 10);
    return bytes;
}

[[noreturn]] void unreachable(const std::string& url, const TUrlStatus& status) {
    throw TavError("Сервер не отвечает: " + url + (status.message.empty() ? "" : " (" + status.message + ")") +
                   ". Загрузка остановлена; проверьте подключение к интернету (и прокси: http_proxy, https_proxy). "
                   "Уже записанные плитки сохранены.");
}

TFetchedLayer failed(const std::string& url, const std::string& what) { return {TFetchOutcome::Failed, url + ": " + what, {}, {}}; }

// With `replace` the old archive is not even opened, so it can neither be kept nor be reported as
// a replaced problem.
TTileReading existingTile(const TFetchRequest& request, const std::string& name, bool terrain) {
    if (request.replace) return {};
    return terrain ? readTerrainArchive(request.outFolder, name) : readCoverArchive(request.outFolder, name);
}

std::vector<TTilePlan> planTiles(const TFetchRequest& request) {
    const std::string demBase = request.demBase.empty() ? defaultDemBase(request.dem) : request.demBase;
    const std::string coverBase = request.landCoverBase.empty() ? defaultWorldCoverBase() : request.landCoverBase;
    const TImport importDem = [](const TImportRequest& r) { return importTerrain(r, {}); };
    // The class table is read once, during planning, and captured by value. Each copy of the
    // function owns its table, which a read still running after a stop needs.
    const TImport importCover = [classes = classTableByName("worldcover")](const TImportRequest& r) {
        return importLandCover(r, classes, {});
    };
    const fs::path out(request.outFolder);
    std::vector<TTilePlan> plans;
    for (const TTileCorner corner : tilesTouchedBy(request.bounds)) {
        const std::string name = tileName(corner.latDeg, corner.lonDeg);
        // Heights take two bytes a sample and cover codes one, hence the doubled size of a terrain
        // sea tile.
        TLayerPlan terrain{demTileUrl(demBase, request.dem, corner), demBase, out / "SRTM3" / (name + ".hgt.zip"),
                           name + ".hgt", 2 * kTileSamples, true, importDem, existingTile(request, name, true), {}};
        TLayerPlan cover{worldCoverUrl(coverBase, corner), coverBase, out / "LCV" / (name + ".lcv.zip"),
                         name + ".lcv", kTileSamples, false, importCover, existingTile(request, name, false), {}};
        plans.push_back({corner, name, demTileFolder(request.dem, corner), {std::move(terrain), std::move(cover)}});
    }
    return plans;
}

// Asks the server about every layer to be fetched; false when stopped.
bool askServers(std::vector<TTilePlan>& plans, const std::stop_token& stop) {
    for (TTilePlan& tile : plans)
        for (TLayerPlan& layer : tile.layers) {
            if (!toFetch(layer)) continue;
            // The lambda holds its own copy of the URL, because the request may go on after a
            // stop, when the plans are gone.
            layer.status = callUnlessStopped<TUrlStatus>([url = layer.url] { return urlStatus(url); }, stop);
            // An empty result means the stop came first; a server that gives no answer is a status
            // of its own, handled next.
            if (!layer.status) return false;
            if (layer.status->state == TUrlState::Unreachable) unreachable(layer.url, *layer.status);
        }
    return true;
}

bool anyMissing(const std::vector<TTilePlan>& plans) {
    return std::ranges::any_of(plans, [](const TTilePlan& tile) {
        return std::ranges::any_of(tile.layers, [](const TLayerPlan& l) { return l.status && l.status->state == TUrlState::Missing; });
    });
}

// A source of which the server has no file in the whole area, none of them
// known to be sea, and no tile of it in the folder yet: the URL is most likely
// wrong. The user's word that missing files are sea does not count here: a
// mistyped URL would make the whole area sea.
void refuseSourceWithoutFiles(const std::vector<TTilePlan>& plans, std::size_t layer, const TSourceTileList& list) {
    int asked = 0;
    std::string example;
    for (const TTilePlan& tile : plans) {
        const TLayerPlan& plan = tile.layers[layer];
        if (!plan.status) return;  // a tile kept from before
        // One file that is not missing, or one the list knows to be sea, is enough to accept the
        // source. An unknown answer from the list counts as not sea here.
        if (plan.status->state != TUrlState::Missing || list.lacks(tile.demFolder).value_or(false)) return;
        // Keeps the first missing URL as the example for the message while counting them all.
        if (asked++ == 0) example = plan.url;
    }
    // The loop either returns or counts, so zero means there are no plans, and front() below needs
    // one.
    if (asked == 0) return;
    throw TavError("Ни одной плитки этого источника не найдено: " + plans.front().layers[layer].base +
                   " отвечает HTTP 404 на все файлы области (их " + std::to_string(asked) + "; например, " + example +
                   "). Верен ли адрес? Ни одна плитка не записана. (Открытое море загружать не нужно: плитка, которой нет, "
                   "и так считается морем, с предупреждением.)");
}

// `lacks` has three states. True means the list has no such tile, so it is sea; false means the
// list shows land, so the 404 is a failure; empty means there is no list to judge by, and only
// missingIsSea can then turn the 404 into sea.
TFetchedLayer missingLayer(const TLayerPlan& plan, std::optional<bool> lacks, const TFetchRequest& request) {
    if (request.missingIsSea || lacks.value_or(false)) {
        // A stop asked for by now leaves the tile unwritten, and the Failed outcome keeps
        // complete() false.
        if (request.stop.stop_requested()) return failed(plan.url, "остановлено");
        writeTileArchive(plan.archive.string(), plan.entry, std::vector<std::uint8_t>(plan.seaBytes, 0));
        return {TFetchOutcome::Sea, "", plan.existing.problem, std::nullopt};
    }
    if (lacks) return failed(plan.url, "сервер ответил HTTP 404, хотя по списку плиток ЦМР здесь суша");
    return failed(plan.url, "сервер ответил HTTP 404, а списка плиток источника нет; если здесь море, "
                            "повторите с --missing-is-sea");
}

// Nothing when the stop came during the read.
std::optional<TFetchedLayer> builtLayer(const TLayerPlan& plan, TTileCorner corner, const TFetchRequest& request) {
    // The corner is the south-west one and the order is north, south, east, west: N57E011 gives
    // 58, 57, 12, 11.
    const TGeoBounds tile{corner.latDeg + 1.0, static_cast<double>(corner.latDeg), corner.lonDeg + 1.0,
                          static_cast<double>(corner.lonDeg)};
    const TImportRequest import{{"/vsicurl/" + plan.url}, request.outFolder, tile, true, request.stop};
    try {
        // Request and import function are copied into the lambda, since after a stop it may
        // outlive this call and the plan.
        const std::optional<TImportSummary> built =
            callUnlessStopped<TImportSummary>([import, run = plan.import] { return run(import); }, request.stop);
        // The stop can show in two ways: the wait was given up, or the importer noticed the stop
        // itself and returned early.
        if (!built || built->stopped) return std::nullopt;
        // The window is exactly one tile, so a count other than one means that the source gave
        // nothing for it.
        if (built->written != 1) return failed(plan.url, "в файле нет данных для плитки");
        // An importer that lists no voids is taken as a share of 0; only terrain passes the share
        // on, as cover reports none.
        const double voids = built->voids.empty() ? 0.0 : built->voids.front().share;
        return TFetchedLayer{TFetchOutcome::Built, "", plan.existing.problem, plan.terrain ? std::optional(voids) : std::nullopt};
    } catch (const TavError& error) {
        // Turns the error into this layer's outcome, so the other tiles are still fetched.
        return failed(plan.url, error.what());
    }
}

// Nothing when stopped.
std::optional<TFetchedLayer> fetchLayer(const TLayerPlan& plan, TTileCorner corner, std::optional<bool> lacks,
                                        const TFetchRequest& request) {
    // No status means askServers skipped the layer: the tile on disk is good, and its void share,
    // already read, is passed on.
    if (!plan.status) return TFetchedLayer{TFetchOutcome::Kept, "", "", plan.existing.voidShare};
    switch (plan.status->state) {
    // Needs no break, because unreachable() throws and does not return.
    case TUrlState::Unreachable: unreachable(plan.url, *plan.status);
    case TUrlState::Refused: return failed(plan.url, "сервер ответил HTTP " + std::to_string(plan.status->httpStatus));
    case TUrlState::BadRedirect: return failed(plan.url, badRedirectText(*plan.status));
    case TUrlState::Missing: return missingLayer(plan, lacks, request);
    case TUrlState::Present: break;
    }
    return builtLayer(plan, corner, request);
}

void prepareFolder(const TFetchRequest& request) {
    for (const char* sub : {"SRTM3", "LCV"}) {
        const fs::path folder = fs::path(request.outFolder) / sub;
        std::error_code error;
        fs::create_directories(folder, error);
        // A folder that already exists sets no error, so a rerun passes here.
        if (error) throw TavError("Папку «" + folder.string() + "» не удаётся создать: " + error.message() + ".");
    }
    // Sound maps are left alone; one problem found is enough to install the set again.
    if (!ituMapProblems(request.outFolder + "/").empty()) installItuMaps(projectItuFolder(), request.outFolder);
    addDataAttribution(request.outFolder, {demAttribution(request.dem), worldCoverAttribution(), ituMapsAttribution()});
}

}  // namespace

bool TFetchSummary::complete() const {
    const auto whole = [](const TFetchedTile& t) {
        return t.terrain.outcome != TFetchOutcome::Failed && t.landCover.outcome != TFetchOutcome::Failed;
    };
    // `stopped` must be checked as well, because tiles not reached are absent from the list: three
    // good tiles out of ten would otherwise pass as complete.
    return !stopped && std::ranges::all_of(tiles, whole);
}

std::string fetchedTileLine(const TFetchedTile& tile) {
    const auto outcome = [](const TFetchedLayer& l) -> std::string {
        // Filled only when an earlier tile could not be read and was made again, so ordinary tiles
        // get no such note.
        const std::string again = l.replacedProblem.empty() ? "" : " заново (прежний файл не читался: " + l.replacedProblem + ")";
        switch (l.outcome) {
        case TFetchOutcome::Built: return " загружен" + again;
        case TFetchOutcome::Kept: return " уже был";
        case TFetchOutcome::Sea: return " — море (у источника нет такой плитки)" + again;
        case TFetchOutcome::Failed: break;
        }
        return " НЕ ЗАГРУЖЕН: " + l.problem;
    };
    const auto layer = [&outcome](const char* what, const TFetchedLayer& l) {
        const bool voids = l.voidShare.value_or(0) > 0;
        // The share is a fraction and is shown in percent: 0.0125 is passed on as 1.25.
        return what + outcome(l) + (voids ? ", пустоты (нет данных) " + formatHundredths(100 * *l.voidShare) + " %" : "");
    };
    return tile.name + ": " + layer("рельеф", tile.terrain) + ", " + layer("покров", tile.landCover) + " (" +
           formatHundredths(static_cast<double>(tile.bytesRead) / 1e6) + " МБ)";
}

TFetchSummary fetchArea(const TFetchRequest& request, const TFetchProgressSink& progress) {
    // Bounds are checked before the folder is touched, so a wrong area leaves nothing behind on
    // disk.
    requireValidBounds(request.bounds, "Параметр «--bounds»");
    // Must come before the first network call: it applies the settings, among them the statistics
    // that networkBytesRead depends on.
    gdalReady();
    prepareFolder(request);
    // A rerun must see the server as it is now, not the answers of the last run.
    VSICurlClearCache();
    std::vector<TTilePlan> plans = planTiles(request);
    TFetchSummary summary;
    const auto stoppedNow = [&summary] {
        // These stops can leave a network call running on its own thread, so transferLeft is set
        // too; the stop between tiles further down sets only `stopped`.
        summary.stopped = summary.transferLeft = true;
        return summary;
    };
    if (!askServers(plans, request.stop)) return stoppedNow();
    TSourceTileList list;
    // The list is downloaded only when some file is missing, as nothing else consults it.
    if (anyMissing(plans)) {
        const std::string listUrl = demTileListUrl(plans.front().layers[0].base);
        const std::optional<TSourceTileList> read = callUnlessStopped<TSourceTileList>(
            [listUrl] { return readSourceTileList(listUrl, "Copernicus_DSM_COG_"); }, request.stop);
        if (!read) return stoppedNow();
        list = *read;
    }
    // Checked for both layers before the loop, since missingLayer would otherwise begin writing
    // sea tiles.
    for (const std::size_t layer : {std::size_t{0}, std::size_t{1}}) refuseSourceWithoutFiles(plans, layer, list);
    for (std::size_t k = 0; k < plans.size(); ++k) {
        const TTilePlan& plan = plans[k];
        // Starts the count afresh for each tile; the earlier status requests and the list are
        // therefore not part of it.
        VSINetworkStatsReset();
        // The DEM list answers for both layers, so land cover missing where the list has no DEM
        // tile also becomes sea.
        const std::optional<bool> lacks = list.lacks(plan.demFolder);
        std::optional<TFetchedLayer> terrain = fetchLayer(plan.layers[0], plan.corner, lacks, request);
        std::optional<TFetchedLayer> cover = terrain ? fetchLayer(plan.layers[1], plan.corner, lacks, request) : std::nullopt;
        // A tile interrupted in either layer is left out of the summary, though its terrain may
        // already be on disk.
        if (!terrain || !cover) return stoppedNow();
        TFetchedTile tile{plan.name, std::move(*terrain), std::move(*cover), networkBytesRead()};
        summary.bytesRead += tile.bytesRead;
        summary.tiles.push_back(std::move(tile));
        // Points into summary.tiles, whose next push_back may move the elements, so the sink must
        // not keep the pointer after it returns.
        const TFetchProgress done{static_cast<int>(k + 1), static_cast<int>(plans.size()), &summary.tiles.back(),
                                  summary.bytesRead};
        const bool goOn = (!progress || progress(done)) && !request.stop.stop_requested();
        // A stop after the last tile changes nothing, as no work is left, and the summary is not
        // marked as stopped.
        if (!goOn && k + 1 < plans.size()) {
            summary.stopped = true;
            break;
        }
    }
    return summary;
}

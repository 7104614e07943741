#include "geodata/area_fetch.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/number_format.h"
#include "base/tav_error.h"
#include "geodata/gdal_dataset.h"
#include "geodata/itu_maps.h"
#include "geodata/raster_import.h"
#include "geodata/stoppable_call.h"
#include "geodata/tile_archive.h"
#include "geodata/url_status.h"
#include "io/data_attribution.h"
#include "terrain/tiles.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTileSamples = static_cast<std::size_t>(kTileSide) * kTileSide;

struct TLayerPlan {
    std::string url;
    fs::path archive;    // .../SRTM3/N57E011.hgt.zip
    std::string entry;   // N57E011.hgt
    std::size_t seaBytes;  // a sea tile: all zero (0 m, or code 0 water)
    std::function<TImportSummary(const TImportRequest&)> import;  // owns what it uses: it may outlive a stop
};

// Bytes GDAL's network file systems read since the last reset: the sum over
// the request methods, at the top of GDAL's statistics.
std::uint64_t networkBytesRead() {
    char* json = VSINetworkStatsGetAsSerializedJSON(nullptr);
    if (json == nullptr) return 0;
    const std::string text(json);
    CPLFree(json);
    const std::string_view methods = std::string_view(text).substr(0, text.find("\"handlers\""));
    constexpr std::string_view kKey = "\"downloaded_bytes\":";
    std::uint64_t bytes = 0;
    for (std::size_t at = methods.find(kKey); at != std::string_view::npos; at = methods.find(kKey, at + 1))
        bytes += std::strtoull(methods.data() + at + kKey.size(), nullptr, 10);
    return bytes;
}

[[noreturn]] void unreachable(const std::string& url, const TUrlStatus& status) {
    throw TavError("Сервер не отвечает: " + url + (status.message.empty() ? "" : " (" + status.message + ")") +
                   ". Загрузка остановлена; проверьте подключение к интернету (и прокси: http_proxy, https_proxy). "
                   "Уже записанные плитки сохранены.");
}

TFetchedLayer failed(const std::string& url, const std::string& what) { return {TFetchOutcome::Failed, url + ": " + what}; }

// Nothing when stopped.
std::optional<TFetchedLayer> fetchLayer(const TLayerPlan& plan, TTileCorner corner, const TFetchRequest& request) {
    std::error_code ignored;
    if (!request.replace && fs::exists(plan.archive, ignored)) return TFetchedLayer{TFetchOutcome::Kept, ""};
    const std::optional<TUrlStatus> asked =
        callUnlessStopped<TUrlStatus>([url = plan.url] { return urlStatus(url); }, request.stop);
    if (!asked) return std::nullopt;
    const TUrlStatus& status = *asked;
    switch (status.state) {
    case TUrlState::Unreachable: unreachable(plan.url, status);
    case TUrlState::Refused: return failed(plan.url, "сервер ответил HTTP " + std::to_string(status.httpStatus));
    case TUrlState::Missing:
        writeTileArchive(plan.archive.string(), plan.entry, std::vector<std::uint8_t>(plan.seaBytes, 0));
        return TFetchedLayer{TFetchOutcome::Sea, ""};
    case TUrlState::Present: break;
    }
    const TGeoBounds tile{corner.latDeg + 1.0, static_cast<double>(corner.latDeg), corner.lonDeg + 1.0,
                          static_cast<double>(corner.lonDeg)};
    const TImportRequest import{{"/vsicurl/" + plan.url}, request.outFolder, tile, true};
    try {
        const std::optional<TImportSummary> built =
            callUnlessStopped<TImportSummary>([import, run = plan.import] { return run(import); }, request.stop);
        if (!built) return std::nullopt;
        if (built->written == 1) return TFetchedLayer{TFetchOutcome::Built, ""};
        return failed(plan.url, "в файле нет данных для плитки");
    } catch (const TavError& error) {
        return failed(plan.url, error.what());
    }
}

void prepareFolder(const TFetchRequest& request) {
    for (const char* sub : {"SRTM3", "LCV"}) {
        const fs::path folder = fs::path(request.outFolder) / sub;
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) throw TavError("Папку «" + folder.string() + "» не удаётся создать: " + error.message() + ".");
    }
    if (!ituMapProblems(request.outFolder + "/").empty()) installItuMaps(projectItuFolder(), request.outFolder);
    addDataAttribution(request.outFolder, {demAttribution(request.dem), worldCoverAttribution(), ituMapsAttribution()});
}

}  // namespace

bool TFetchSummary::complete() const {
    const auto whole = [](const TFetchedTile& t) {
        return t.terrain.outcome != TFetchOutcome::Failed && t.landCover.outcome != TFetchOutcome::Failed;
    };
    return !stopped && std::ranges::all_of(tiles, whole);
}

std::string fetchedTileLine(const TFetchedTile& tile) {
    const auto layer = [](const char* what, const TFetchedLayer& l) {
        switch (l.outcome) {
        case TFetchOutcome::Built: return std::string(what) + " загружен";
        case TFetchOutcome::Kept: return std::string(what) + " уже был";
        case TFetchOutcome::Sea: return std::string(what) + " — море (у источника нет такой плитки)";
        case TFetchOutcome::Failed: break;
        }
        return std::string(what) + " НЕ ЗАГРУЖЕН: " + l.problem;
    };
    return tile.name + ": " + layer("рельеф", tile.terrain) + ", " + layer("покров", tile.landCover) + " (" +
           formatHundredths(static_cast<double>(tile.bytesRead) / 1e6) + " МБ)";
}

TFetchSummary fetchArea(const TFetchRequest& request, const TFetchProgressSink& progress) {
    requireValidBounds(request.bounds, "Параметр «--bounds»");
    gdalReady();
    prepareFolder(request);
    const std::string demBase = request.demBase.empty() ? defaultDemBase(request.dem) : request.demBase;
    const std::string coverBase = request.landCoverBase.empty() ? defaultWorldCoverBase() : request.landCoverBase;
    const TClassTable classes = classTableByName("worldcover");
    const auto importCover = [classes](const TImportRequest& r) { return importLandCover(r, classes, {}); };
    const auto importDem = [](const TImportRequest& r) { return importTerrain(r, {}); };
    // A rerun must see the server as it is now, not the answers of the last run.
    VSICurlClearCache();
    const std::vector<TTileCorner> corners = tilesTouchedBy(request.bounds);
    TFetchSummary summary;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const std::string name = tileName(corners[k].latDeg, corners[k].lonDeg);
        const fs::path out(request.outFolder);
        const TLayerPlan terrain{demTileUrl(demBase, request.dem, corners[k]), out / "SRTM3" / (name + ".hgt.zip"),
                                 name + ".hgt", 2 * kTileSamples, importDem};
        const TLayerPlan cover{worldCoverUrl(coverBase, corners[k]), out / "LCV" / (name + ".lcv.zip"), name + ".lcv",
                               kTileSamples, importCover};
        VSINetworkStatsReset();
        std::optional<TFetchedLayer> terrainDone = fetchLayer(terrain, corners[k], request);
        std::optional<TFetchedLayer> coverDone = terrainDone ? fetchLayer(cover, corners[k], request) : std::nullopt;
        if (!terrainDone || !coverDone) {
            summary.stopped = true;
            break;
        }
        TFetchedTile tile{name, std::move(*terrainDone), std::move(*coverDone), networkBytesRead()};
        summary.bytesRead += tile.bytesRead;
        summary.tiles.push_back(std::move(tile));
        const TFetchProgress done{static_cast<int>(k + 1), static_cast<int>(corners.size()), &summary.tiles.back(),
                                  summary.bytesRead};
        const bool goOn = (!progress || progress(done)) && !request.stop.stop_requested();
        if (!goOn && k + 1 < corners.size()) {
            summary.stopped = true;
            break;
        }
    }
    return summary;
}

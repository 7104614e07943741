/*
 * Computes the interference at the receivers of a table of links in two passes. Pass 1 fills
 * network_, lineIndex_ and stations_ from the whole table; pass 2 treats them as read-only while
 * many threads compute receivers, so it must not start before pass 1 is complete. A link or map
 * that fails becomes an error text in the rows concerned, and the run goes on. Worker threads put
 * finished texts into rows_ and pairs_ by index, and the calling thread writes out what is ready
 * between the parallel loops.
 */
#include "interference/interference_run.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "base/tav_error.h"
#include "core/data_warnings.h"
#include "core/finite_results.h"
#include "network/link_view.h"
#include "network/network_link.h"

namespace {

// Links handled per parallel loop. Input is read, or results written, between loops: a group of
// 1300 links goes as 512, 512 and 276.
constexpr std::size_t kChunkLinks = 512;
// Length of a degree of latitude on a sphere of radius 6371 km.
constexpr double kKmPerDegree = 111.195;
// Room around the network's stations, degrees: the mosaic is sampled bilinearly.
constexpr double kSiteMarginDeg = 0.01;

TLinkStations refusedLink(int line, const std::string& error) {
    TLinkStations link;
    link.line = line;
    link.error = error;
    return link;
}

// The area of the network's usable stations.
std::optional<TMapEdges> stationsArea(const std::vector<TLinkStations>& network) {
    // Stays empty when no link is usable; pass 2 then refuses its receivers without loading a map.
    std::optional<TMapEdges> area;
    for (const TLinkStations& link : network) {
        if (!link.usable()) continue;
        for (const std::size_t s : {std::size_t{1}, std::size_t{2}}) {
            const TGeoPoint p = link.stations[s].site;
            // The first station opens an area of zero size, which the next lines and stations
            // widen.
            if (!area) area = TMapEdges{p.lat, p.lat, p.lon, p.lon};
            area->north = std::max(area->north, p.lat);
            area->south = std::min(area->south, p.lat);
            area->east = std::max(area->east, p.lon);
            area->west = std::min(area->west, p.lon);
        }
    }
    return area;
}

// The tiles of a block widened by the radius, held to the stations' area.
TMapEdges victimArea(const TTileBlock& block, double radiusKm, const TMapEdges& stations) {
    // latMax is the southern edge of the northernmost tile, so one degree is added to reach its
    // top; lonMax is treated likewise below.
    const double north = block.latMax + 1.0, south = block.latMin;
    const double dLat = radiusKm / kKmPerDegree;
    // Degrees of longitude are shortest at the edge nearest a pole, so the margin is worked out
    // there. For a block reaching 56 N and a radius of 100 km, dLat is 0.90, the cosine at 56.90
    // degrees is 0.546 and dLon is about 1.65. The cap at 89 degrees keeps the cosine positive.
    const double widest = std::cos(std::min(89.0, std::max(std::abs(north), std::abs(south)) + dLat) * std::numbers::pi / 180);
    const double dLon = radiusKm / (kKmPerDegree * std::max(widest, 0.01));
    TMapEdges area{std::min(north + dLat, stations.north + kSiteMarginDeg),
                   std::max(south - dLat, stations.south - kSiteMarginDeg),
                   std::min(block.lonMax + 1.0 + dLon, stations.east + kSiteMarginDeg),
                   std::max(block.lonMin - dLon, stations.west - kSiteMarginDeg)};
    area.north = std::clamp(area.north, -90.0, 90.0);
    // A block lying outside the stations' area would leave south above north after the cut; the
    // area then shrinks to zero height, and the next line does the same for its width.
    area.south = std::clamp(std::min(area.south, area.north), -90.0, 90.0);
    area.west = std::min(area.west, area.east);
    return area;
}

class TInterferenceRunner {
public:
    // Keeps references to the plans, the source and the run, which must outlive it. Both sets of
    // maps are read here, so a failure ends the run before a row is written. A missing writePairs
    // is replaced by a function that does nothing, so later code need not test for it.
    TInterferenceRunner(const TLinkPlan& network, const TLinkPlan& victims, const TLinkRowSource& source,
                        const TInterferenceRun& run)
        : networkPlan_(network), victims_(victims), source_(source), run_(run),
          climateMaps_(readClimateMaps(run.geoDataPath)), completeMaps_(readCompleteModelMaps(run.geoDataPath)),
          rows_(run.write, run.heldRowBytes),
          pairs_(run.writePairs ? run.writePairs : [](const std::string&) {}, run.heldRowBytes),
          arena_(run.threads > 0 ? run.threads : tbb::task_arena::automatic) {}

    // A stop during pass 1 leaves the set of transmitters incomplete, so no receiver is computed
    // from it. The run counts as stopped when fewer than two rows per victim link were written.
    TInterferenceSummary run() {
        computeNetwork();
        if (!run_.stop.stop_requested()) computeVictims();
        rows_.writeReady();
        pairs_.writeReady();
        summary_.written = rows_.written();
        summary_.failed = rows_.failed();
        summary_.warned = rows_.warned();
        summary_.pairsEvaluated = evaluated_;
        summary_.pairsPruned = pruned_;
        summary_.stopped = rows_.written() < 2 * victims_.links.size();
        return summary_;
    }

private:
    // Pass 1: every link's stations.
    void computeNetwork() {
        // Sized once, before the parallel loops, so that tasks can assign their own elements
        // without a lock.
        network_.resize(networkPlan_.links.size());
        for (std::size_t k = 0; k < networkPlan_.links.size(); ++k) {
            // The victims' plan may hold part of the table, so its positions differ from these;
            // the table line is the key the two plans share.
            lineIndex_[networkPlan_.links[k].line] = k;
            // A negative group marks a link that is not computed. It still gets an entry with its
            // error, which pass 2 reports.
            if (networkPlan_.links[k].group >= 0) continue;
            const TLinkRow row = source_(networkPlan_.links[k]);
            std::string error = row.error;
            plannedArea(row, false, error);
            network_[k] = refusedLink(row.line, error);
        }
        for (const TLinkGroup& group : networkPlan_.groups) {
            if (run_.stop.stop_requested()) return;
            computeNetworkGroup(group);
        }
        // Not reached after a stop, but then pass 2 does not run either.
        stations_ = stationsArea(network_);
    }

    void computeNetworkGroup(const TLinkGroup& group) {
        std::optional<THeightMap> map;
        std::string loadError;
        try {
            map = hgtMap(run_.geoDataPath, group.area);
        } catch (const TavError& e) {
            // A group whose tiles cannot be loaded has each of its links refused with this text;
            // the other groups go on.
            loadError = e.what();
        }
        for (std::size_t first = 0; first < group.links.size(); first += kChunkLinks) {
            const std::size_t count = std::min(kChunkLinks, group.links.size() - first);
            std::vector<TLinkRow> rows;
            // The source is called here, outside the parallel loop, because it belongs to the
            // caller's thread.
            for (std::size_t g = first; g < first + count; ++g) rows.push_back(source_(networkPlan_.links[group.links[g]]));
            arena_.execute([&] {
                tbb::parallel_for(std::size_t{0}, count, [&](std::size_t g) {
                    network_[group.links[first + g]] =
                        map ? linkOf(rows[g], *map) : refusedLink(rows[g].line, loadError);
                });
            });
        }
    }

    // Takes links that were placed in a group, whose row must have its input set. A TavError
    // refuses this link alone; other exceptions leave the parallel loop and end the run.
    TLinkStations linkOf(const TLinkRow& row, const THeightMap& map) {
        try {
            const TInputData& input = *row.input;
            TNetworkWorker& worker = networkWorkers_.local();
            const TNetworkLinkOutput output =
                computeNetworkLink(input, linkArea(input, false), map, climateMaps_, {}, worker, {});
            requireFiniteResults(output.results, {});
            const TGeoPoint s1{input.latitude[1], input.longitude[1]}, s2{input.latitude[2], input.longitude[2]};
            // worker.profile is read after computeNetworkLink has run with the same worker, so the
            // order of these calls matters.
            TLinkStations link = linkStations(row.line, input, worker.profile, pathAzimuths(s1, s2), run_.geoDataPath);
            link.marginDb = output.results.marginDb;
            link.receivedDbm = output.results.rssiDbm;
            link.warnings = linkDataWarnings(run_.geoDataPath, map, input, false);
            return link;
        } catch (const TavError& e) {
            return refusedLink(row.line, e.what());
        }
    }

    // Pass 2: the receivers of the victims' links.
    void computeVictims() {
        // These links belong to no group, so their rows are made here. The error passed is empty
        // because failed() takes the link's own.
        for (std::size_t k = 0; k < victims_.links.size(); ++k)
            if (victims_.links[k].group < 0)
                for (const int direction : {1, 2}) finishReceiver(k, direction, failed(k, direction, {}));  // the link's own error
        rows_.writeReady();
        pairs_.writeReady();
        for (const TLinkGroup& group : victims_.groups) {
            if (run_.stop.stop_requested()) return;
            computeVictimGroup(group);
        }
    }

    void computeVictimGroup(const TLinkGroup& group) {
        std::optional<THeightMap> map;
        // Used as it stands when stations_ is empty, and replaced if loading the map fails.
        std::string loadError = "нет станций для расчёта";
        if (stations_) {
            try {
                map = hgtMap(run_.geoDataPath, victimArea(group.block, run_.options.radiusKm, *stations_));
            } catch (const TavError& e) {
                loadError = e.what();
            }
        }
        for (std::size_t first = 0; first < group.links.size() && !run_.stop.stop_requested(); first += kChunkLinks) {
            const std::size_t count = std::min(kChunkLinks, group.links.size() - first);
            arena_.execute([&] {
                // One task per receiver: r = 5 is the third link of the chunk (5 / 2 = 2) in
                // direction 2 (5 % 2 + 1).
                tbb::parallel_for(std::size_t{0}, 2 * count, [&](std::size_t r) {
                    // A receiver skipped here leaves its index unfilled, so rows after it are not
                    // written.
                    if (run_.stop.stop_requested()) return;
                    const std::size_t k = group.links[first + r / 2];
                    const int direction = static_cast<int>(r % 2) + 1;
                    finishReceiver(k, direction, map ? computeReceiver(k, direction, *map) : failed(k, direction, loadError));
                });
            });
            rows_.writeReady();
            pairs_.writeReady();
        }
    }

    // Throws std::out_of_range for a line that the network plan does not have: victims must be a
    // subset of the network.
    const TLinkStations& victimLink(std::size_t k) const { return network_[lineIndex_.at(victims_.links[k].line)]; }

    TReceiverInterference computeReceiver(std::size_t k, int direction, const THeightMap& map) {
        const TLinkStations& link = victimLink(k);
        if (!link.usable()) return failed(k, direction, link.error);
        TReceiverInterference r = receiverInterference(link, direction, network_, map, {climateMaps_, completeMaps_},
                                                       run_.options, pairWorkers_.local());
        // Receivers finish on several threads at once, hence the atomic counters.
        evaluated_ += r.pairsEvaluated;
        pruned_ += r.pairsPruned;
        return r;
    }

    TReceiverInterference failed(std::size_t k, int direction, const std::string& error) const {
        const TLinkStations& link = victimLink(k);
        TReceiverInterference r;
        r.line = victims_.links[k].line;
        r.direction = direction;
        r.stationName = link.stations[static_cast<std::size_t>(receiverOf(direction))].name;
        // The link's own error from pass 1 comes before the group's, since it names the nearer
        // cause.
        r.error = link.usable() ? error : link.error;
        return r;
    }

    void finishReceiver(std::size_t k, int direction, const TReceiverInterference& receiver) {
        TReceiverText text = run_.rowText(receiver);
        // Two consecutive places per link: k = 3 in direction 2 gives 7.
        const std::size_t index = 2 * k + static_cast<std::size_t>(direction - 1);
        // Put even when the text is empty, so that the pairs have no gap in their order. The
        // summary takes its counts from rows_ alone.
        pairs_.put(index, {std::move(text.pairs), true, false});
        rows_.put(index, std::move(text.row));
        if (!run_.progress) return;
        // The lock covers both the increment and the call, so the reported counts rise one by one.
        const std::scoped_lock lock(progressMutex_);
        run_.progress(++done_, 2 * victims_.links.size());
    }

    const TLinkPlan& networkPlan_;
    const TLinkPlan& victims_;
    const TLinkRowSource& source_;
    const TInterferenceRun& run_;
    TClimateMaps climateMaps_;
    TCompleteModelMaps completeMaps_;
    // Indexed like networkPlan_.links, refused links included.
    std::vector<TLinkStations> network_;
    std::unordered_map<int, std::size_t> lineIndex_;
    std::optional<TMapEdges> stations_;
    TRowsInOrder rows_;
    TRowsInOrder pairs_;
    tbb::task_arena arena_;
    // Each thread reuses its own worker, so tasks do not share working data.
    tbb::enumerable_thread_specific<TNetworkWorker> networkWorkers_;
    tbb::enumerable_thread_specific<TPairWorker> pairWorkers_;
    std::atomic<std::size_t> evaluated_{0}, pruned_{0};
    std::mutex progressMutex_;
    std::size_t done_ = 0;
    TInterferenceSummary summary_;
};

}  // namespace

TInterferenceSummary runInterference(const TLinkPlan& network, const TLinkPlan& victims, const TLinkRowSource& source,
                                     const TInterferenceRun& run) {
    return TInterferenceRunner(network, victims, source, run).run();
}

std::string receiverStatus(const TReceiverInterference& receiver) {
    return receiver.error.empty() ? std::string(kLinkOkStatus)
                                  : "Строка " + std::to_string(receiver.line) + ": " + receiver.error;
}

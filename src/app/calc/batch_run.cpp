#include "app/calc/batch_run.h"

#include <atomic>
#include <cmath>
#include <compare>
#include <future>
#include <map>
#include <mutex>

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "app/calc/link_view.h"
#include "core/data_warnings.h"
#include "core/tav_error.h"

namespace {

// The one-degree tiles hgtMap loads for an area: floor of each edge.
struct TTileBlock {
    int latMin, latMax, lonMin, lonMax;
    auto operator<=>(const TTileBlock&) const = default;
};

TTileBlock tileBlockOf(const TMapEdges& area) {
    return {static_cast<int>(std::floor(area.south)), static_cast<int>(std::floor(area.north)),
            static_cast<int>(std::floor(area.west)), static_cast<int>(std::floor(area.east))};
}

// The links of one tile block, as indices into the table, with their views.
struct TLinkGroup {
    std::vector<std::size_t> links;
    std::vector<TMapEdges> views;
};

class TBatchRunner {
public:
    TBatchRunner(std::span<const TBatchLink> links, const TBatchRun& run)
        : links_(links), run_(run),
          // The maps are read while the first tiles load.
          mapsReading_(std::async(std::launch::async, readClimateMaps, run.geoDataPath)), rows_(links.size()),
          arena_(run.threads > 0 ? run.threads : tbb::task_arena::automatic) {}

    TBatchSummary run() {
        for (const TLinkGroup& group : groups()) {
            if (run_.stop.stop_requested()) break;
            runGroup(group);
            writeFinishedRows();
        }
        writeFinishedRows();
        summary_.stopped = next_ < rows_.size();
        return summary_;
    }

private:
    // Refused rows are finished at once; the others join the group of their
    // block. Groups come in the order of their first link, so that the rows of
    // a table sorted by region are written as it goes rather than held back.
    std::vector<TLinkGroup> groups() {
        std::vector<TLinkGroup> groups;
        std::map<TTileBlock, std::size_t> groupOfBlock;
        for (std::size_t k = 0; k < links_.size(); ++k) {
            if (!links_[k].input) {
                finish(k, nullptr, links_[k].error);
                continue;
            }
            try {
                const TMapEdges view = linkView(*links_[k].input);
                const auto [entry, added] = groupOfBlock.try_emplace(tileBlockOf(view), groups.size());
                if (added) groups.emplace_back();
                TLinkGroup& group = groups[entry->second];
                group.links.push_back(k);
                group.views.push_back(view);
            } catch (const TavError& e) {
                fail(k, e);
            }
        }
        return groups;
    }

    void runGroup(const TLinkGroup& group) {
        const std::optional<THeightMap> map = loadArea(group);
        // Before the first row is written, so that missing maps stop the run
        // with nothing written.
        if (!climateMaps_) climateMaps_ = mapsReading_.get();
        if (!map) return;
        arena_.execute([&] {
            tbb::parallel_for(std::size_t{0}, group.links.size(), [&](std::size_t g) {
                if (!run_.stop.stop_requested()) computeLink(group.links[g], group.views[g], *map);
            });
        });
    }

    // The tiles of the group, or nullopt with every link of it failed.
    std::optional<THeightMap> loadArea(const TLinkGroup& group) {
        try {
            THeightMap map = hgtMap(run_.geoDataPath, group.views.front());
            ++summary_.areaLoads;
            return map;
        } catch (const TavError& e) {
            for (const std::size_t k : group.links) fail(k, e);
            return std::nullopt;
        }
    }

    void computeLink(std::size_t k, const TMapEdges& view, const THeightMap& map) {
        std::optional<TBatchLinkOutput> output;
        try {
            output = computeBatchLink(*links_[k].input, view, map, *climateMaps_, run_.request, workers_.local(),
                                      {{}, run_.stop});
            output->warnings = linkDataWarnings(run_.geoDataPath, map, *links_[k].input, run_.request.zones());
        } catch (const TavError& e) {
            fail(k, e);
            return;
        }
        if (!output->stopped) finish(k, &*output, savedStatus(k, *output));
    }

    // "ok", or why saving the link's files failed.
    std::string savedStatus(std::size_t k, const TBatchLinkOutput& output) {
        if (!run_.save) return kBatchOkStatus;
        try {
            run_.save(links_[k], output);
            return kBatchOkStatus;
        } catch (const TavError& e) {
            return errorStatus(k, e);
        }
    }

    std::string errorStatus(std::size_t k, const TavError& e) const {
        return "Строка " + std::to_string(links_[k].line) + ": " + e.what();
    }

    void fail(std::size_t k, const TavError& e) { finish(k, nullptr, errorStatus(k, e)); }

    void finish(std::size_t k, const TBatchLinkOutput* output, const std::string& status) {
        rows_[k] = run_.rowText(links_[k], output, status);
        if (!run_.progress) return;
        const std::scoped_lock lock(progressMutex_);
        run_.progress(++done_, links_.size());
    }

    // The finished rows that follow the rows written, in table order.
    void writeFinishedRows() {
        for (; next_ < rows_.size() && rows_[next_]; ++next_) {
            run_.write(rows_[next_]->text);
            ++summary_.written;
            summary_.failed += rows_[next_]->ok ? 0 : 1;
            rows_[next_].reset();
        }
    }

    std::span<const TBatchLink> links_;
    const TBatchRun& run_;
    std::future<TClimateMaps> mapsReading_;
    std::optional<TClimateMaps> climateMaps_;
    std::vector<std::optional<TBatchRow>> rows_;
    std::size_t next_ = 0;
    tbb::task_arena arena_;
    tbb::enumerable_thread_specific<TBatchWorker> workers_;
    std::mutex progressMutex_;
    std::size_t done_ = 0;
    TBatchSummary summary_;
};

}  // namespace

TBatchSummary runBatch(std::span<const TBatchLink> links, const TBatchRun& run) {
    return TBatchRunner(links, run).run();
}

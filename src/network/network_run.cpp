#include "network/network_run.h"

#include <atomic>
#include <future>
#include <mutex>

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "core/tav_error.h"
#include "network/link_groups.h"
#include "network/link_view.h"

namespace {

class TNetworkRunner {
public:
    TNetworkRunner(std::span<const TLinkRow> links, const TNetworkRun& run)
        : links_(links), run_(run),
          // The maps are read while the first tiles load.
          mapsReading_(std::async(std::launch::async, readClimateMaps, run.geoDataPath)), rows_(links.size()),
          arena_(run.threads > 0 ? run.threads : tbb::task_arena::automatic) {}

    TNetworkSummary run() {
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
    // Refused rows and rows whose area is refused are finished at once; the
    // others join the group of their tile block.
    std::vector<TLinkGroup> groups() {
        std::vector<std::optional<TMapEdges>> areas(links_.size());
        for (std::size_t k = 0; k < links_.size(); ++k) {
            if (!links_[k].input) {
                finish(k, nullptr, links_[k].error);
                continue;
            }
            try {
                areas[k] = linkView(*links_[k].input);
            } catch (const TavError& e) {
                fail(k, e);
            }
        }
        return groupLinksByArea(areas);
    }

    void runGroup(const TLinkGroup& group) {
        const std::optional<THeightMap> map = loadArea(group);
        // Before the first row is written, so that missing maps stop the run
        // with nothing written.
        if (!climateMaps_) climateMaps_ = mapsReading_.get();
        if (!map) return;
        arena_.execute([&] {
            tbb::parallel_for(std::size_t{0}, group.links.size(), [&](std::size_t g) {
                if (!run_.stop.stop_requested()) computeLink(group.links[g], group.areas[g], *map);
            });
        });
    }

    // The tiles of the group, or nullopt with every link of it failed.
    std::optional<THeightMap> loadArea(const TLinkGroup& group) {
        try {
            THeightMap map = hgtMap(run_.geoDataPath, group.areas.front());
            ++summary_.areaLoads;
            return map;
        } catch (const TavError& e) {
            for (const std::size_t k : group.links) fail(k, e);
            return std::nullopt;
        }
    }

    void computeLink(std::size_t k, const TMapEdges& view, const THeightMap& map) {
        std::optional<TNetworkLinkOutput> output;
        try {
            output = computeNetworkLink(*links_[k].input, view, map, *climateMaps_, run_.request, workers_.local(),
                                      {{}, run_.stop});
        } catch (const TavError& e) {
            fail(k, e);
            return;
        }
        if (!output->stopped) finish(k, &*output, savedStatus(k, *output));
    }

    // "ok", or why saving the link's files failed.
    std::string savedStatus(std::size_t k, const TNetworkLinkOutput& output) {
        if (!run_.save) return kLinkOkStatus;
        try {
            run_.save(links_[k], output);
            return kLinkOkStatus;
        } catch (const TavError& e) {
            return errorStatus(k, e);
        }
    }

    std::string errorStatus(std::size_t k, const TavError& e) const {
        return "Строка " + std::to_string(links_[k].line) + ": " + e.what();
    }

    void fail(std::size_t k, const TavError& e) { finish(k, nullptr, errorStatus(k, e)); }

    void finish(std::size_t k, const TNetworkLinkOutput* output, const std::string& status) {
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

    std::span<const TLinkRow> links_;
    const TNetworkRun& run_;
    std::future<TClimateMaps> mapsReading_;
    std::optional<TClimateMaps> climateMaps_;
    std::vector<std::optional<TResultRow>> rows_;
    std::size_t next_ = 0;
    tbb::task_arena arena_;
    tbb::enumerable_thread_specific<TNetworkWorker> workers_;
    std::mutex progressMutex_;
    std::size_t done_ = 0;
    TNetworkSummary summary_;
};

}  // namespace

TNetworkSummary runNetwork(std::span<const TLinkRow> links, const TNetworkRun& run) {
    return TNetworkRunner(links, run).run();
}

/*
 * Runs a planned table of links and writes a text row for each. Rows refused in planning are
 * finished first; then each group loads one height map, and its links are read in chunks on the
 * calling thread and computed in parallel. Workers hand finished rows to a shared row store, which
 * the calling thread writes out between chunks. An error in one link becomes that row's status and
 * the run goes on, while a stop leaves the remaining rows unfinished. The functions at the end
 * build the plan and the row source, from memory or from a table reader.
 */
#include "network/network_run.h"

#include <future>
#include <mutex>

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "core/data_warnings.h"
#include "core/finite_results.h"
#include "base/tav_error.h"
#include "network/link_view.h"

namespace {

// Links computed together: enough to keep every core busy, few enough that
// their rows and outputs cost little memory.
constexpr std::size_t kChunkLinks = 1024;

class TNetworkRunner {
public:
    // The plan, the source and the run are kept by reference, so they must outlive the runner.
    // runNetwork satisfies this by using the runner only within one call.
    TNetworkRunner(const TLinkPlan& plan, const TLinkRowSource& source, const TNetworkRun& run)
        : plan_(plan), source_(source), run_(run),
          // The maps are read while the first tiles load.
          mapsReading_(std::async(std::launch::async, readClimateMaps, run.geoDataPath)),
          rows_(run.write, run.heldRowBytes), arena_(run.threads > 0 ? run.threads : tbb::task_arena::automatic) {}

    TNetworkSummary run() {
        finishRefusedRows();
        for (const TLinkGroup& group : plan_.groups) {
            if (run_.stop.stop_requested()) break;
            runGroup(group);
        }
        rows_.writeReady();
        summary_.written = rows_.written();
        summary_.failed = rows_.failed();
        summary_.warned = rows_.warned();
        // Judged by the rows written, not by the stop token: a stop that comes after the last row
        // is written does not mark the run as stopped.
        summary_.stopped = rows_.written() < plan_.links.size();
        return summary_;
    }

private:
    // The rows refused while planning: their errors, read again.
    void finishRefusedRows() {
        for (std::size_t k = 0; k < plan_.links.size() && !run_.stop.stop_requested(); ++k) {
            // A negative group marks a link that planning put in no group, so no loop over groups
            // would reach it.
            if (plan_.links[k].group >= 0) continue;
            const TLinkRow row = source_(plan_.links[k]);
            std::string error = row.error;
            plannedArea(row, run_.byMapZoom, error);
            // If the row was read but its area was refused, the line number is added here;
            // otherwise the row's error is used as it stands.
            finish(k, row, nullptr, row.input ? errorStatus(row, error) : error);
        }
        rows_.writeReady();
    }

    void runGroup(const TLinkGroup& group) {
        std::optional<THeightMap> map;
        std::string loadError;
        try {
            map = hgtMap(run_.geoDataPath, group.area);
            ++summary_.areaLoads;
        } catch (const TavError& e) {
            loadError = e.what();
        }
        // Before the first row is written, so that missing maps stop the run
        // with nothing written.
        if (!climateMaps_) climateMaps_ = mapsReading_.get();
        // With 2500 links the chunks start at 0, 1024 and 2048, and the last one holds 452.
        for (std::size_t first = 0; first < group.links.size() && !run_.stop.stop_requested(); first += kChunkLinks) {
            const std::size_t count = std::min(kChunkLinks, group.links.size() - first);
            std::vector<TLinkRow> rows;
            rows.reserve(count);
            // Rows are fetched one after another, outside the parallel loop, because a table
            // source moves the single position of its reader.
            for (std::size_t g = first; g < first + count; ++g) rows.push_back(source_(plan_.links[group.links[g]]));
            if (map)
                computeChunk(group, first, rows, *map);
            else
                for (std::size_t g = 0; g < count; ++g)
                    finish(group.links[first + g], rows[g], nullptr, errorStatus(rows[g], loadError));
            rows_.writeReady();
        }
    }

    void computeChunk(const TLinkGroup& group, std::size_t first, const std::vector<TLinkRow>& rows,
                      const THeightMap& map) {
        arena_.execute([&] {
            tbb::parallel_for(std::size_t{0}, rows.size(), [&](std::size_t g) {
                // After a stop the links not yet begun are skipped and get no row.
                if (!run_.stop.stop_requested()) computeLink(group.links[first + g], rows[g], map);
            });
        });
    }

    void computeLink(std::size_t k, const TLinkRow& row, const THeightMap& map) {
        std::optional<TNetworkLinkOutput> output;
        try {
            const TMapEdges view = linkArea(*row.input, run_.byMapZoom);
            output = computeNetworkLink(*row.input, view, map, *climateMaps_, run_.request, workers_.local(),
                                        {{}, run_.stop});
            // Stopped output is incomplete, so it is neither checked here nor finished below.
            if (!output->stopped) {
                requireFiniteResults(output->results, output->marginSeries);
                if (output->zoneGrid) requireFiniteZones(*output->zoneGrid, run_.request.zone1, run_.request.zone2);
            }
            output->warnings = linkDataWarnings(run_.geoDataPath, map, *row.input, run_.request.zones());
        } catch (const TavError& e) {
            finish(k, row, nullptr, errorStatus(row, e.what()));
            return;
        }
        // Saving runs before `finish`, since its outcome is the status that goes into the row.
        if (!output->stopped) finish(k, row, &*output, savedStatus(row, *output));
    }

    // "ok", or why saving the link's files failed.
    std::string savedStatus(const TLinkRow& row, const TNetworkLinkOutput& output) {
        if (!run_.save) return kLinkOkStatus;
        try {
            run_.save(row, output);
            return kLinkOkStatus;
        } catch (const TavError& e) {
            return errorStatus(row, e.what());
        }
    }

    static std::string errorStatus(const TLinkRow& row, const std::string& error) {
        return "Строка " + std::to_string(row.line) + ": " + error;
    }

    void finish(std::size_t k, const TLinkRow& row, const TNetworkLinkOutput* output, const std::string& status) {
        rows_.put(k, run_.rowText(row, output, status));
        if (!run_.progress) return;
        // Workers call this concurrently; the lock protects the counter and keeps progress calls
        // from overlapping or counting backwards.
        const std::scoped_lock lock(progressMutex_);
        run_.progress(++done_, plan_.links.size());
    }

    const TLinkPlan& plan_;
    const TLinkRowSource& source_;
    const TNetworkRun& run_;
    std::future<TClimateMaps> mapsReading_;
    std::optional<TClimateMaps> climateMaps_;
    TRowsInOrder rows_;
    tbb::task_arena arena_;
    tbb::enumerable_thread_specific<TNetworkWorker> workers_;
    std::mutex progressMutex_;
    std::size_t done_ = 0;
    TNetworkSummary summary_;
};

}  // namespace

TNetworkSummary runNetwork(const TLinkPlan& plan, const TLinkRowSource& source, const TNetworkRun& run) {
    return TNetworkRunner(plan, source, run).run();
}

TNetworkSummary runNetwork(std::span<const TLinkRow> rows, const TNetworkRun& run) {
    TLinkPlan plan;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::string error;
        // The message is dropped here; finishRefusedRows calls plannedArea again to obtain it.
        plan.add(k, rows[k].line, plannedArea(rows[k], run.byMapZoom, error));
    }
    // The position stored in the plan is the index into `rows`, and the source returns the row
    // found there.
    return runNetwork(plan, [rows](const TPlannedLink& link) { return rows[link.position]; }, run);
}

TLinkPlan planTable(TLinkTableReader& table, bool byMapZoom, std::stop_token stop) {
    TLinkPlan plan;
    std::string error;
    // Rows are not kept: the plan stores where each one starts, and tableRowSource reads it again
    // when its turn comes.
    while (const std::optional<TLinkRow> row = table.next()) {
        if (stop.stop_requested())
            throw TavError("Остановлено при чтении таблицы связей «" + table.path() + "» (строка " +
                           std::to_string(row->line) + "): ничего не посчитано.");
        plan.add(row->offset, row->line, plannedArea(*row, byMapZoom, error));
    }
    return plan;
}

TLinkRowSource tableRowSource(TLinkTableReader& table) {
    // Holds the reader by reference, so the reader must outlive the source. Seek and read form one
    // step on shared state, so calls must not overlap.
    return [&table](const TPlannedLink& link) {
        table.seek(link.position, link.line);
        std::optional<TLinkRow> row = table.next();
        if (!row) throw TavError("Таблица связей «" + table.path() + "» изменилась во время расчёта.");
        return std::move(*row);
    };
}

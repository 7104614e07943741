/*
 * Computes a network's interference away from the GUI thread and hands back one outcome. start()
 * turns the links into rows and a plan inside a shared state, the run's callback records each
 * receiver in it, and gatherLinks() then joins the two receivers of each link before the finishing
 * step passes the outcome on. Both lambdas given to the runner hold the state, so it outlives
 * start(). Its vectors get their final size before the run begins, which lets receivers on
 * different threads fill their slots.
 */
#include "ui/network/interference_computation.h"

#include "interference/interference_output.h"
#include "interference/interference_run.h"
#include "ui/window/command_runner.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// What the worker fills, shared with the GUI thread's finishing step.
struct TInterferenceRunState {
    std::vector<TLinkRow> rows;
    TLinkPlan plan;
    std::map<int, std::size_t> indexOfLine;  // lines are unique in a network
    // Slot 0 is direction 12 and slot 1 direction 21; an empty optional means that receiver was
    // not reported.
    std::vector<std::array<std::optional<TReceiverRecord>, 2>> records;
    std::vector<std::array<TReceiverText, 2>> texts;
    TInterferenceOutcome outcome;
};

// The rows planned as the command plans a table: each on its path's area.
std::shared_ptr<TInterferenceRunState> interferenceRunState(const std::vector<TNetworkLink>& links)
{
    auto state = std::make_shared<TInterferenceRunState>();
    for (const TNetworkLink& link : links) {
        const std::size_t k = state->rows.size();
        // The same k indexes the plan, rows, records, texts and outcome, so the order of the links
        // must be kept in all of them.
        state->indexOfLine[link.line] = k;
        state->rows.push_back({link.line, link.fields, link.input, link.input ? std::string() : link.status});
        std::string error;
        // The area is planned from the stored row, so the row has to be pushed first.
        state->plan.add(k, link.line, plannedArea(state->rows.back(), false, error));
    }
    state->records.resize(links.size());
    state->texts.resize(links.size());
    state->outcome.links.resize(links.size());
    return state;
}

// Each receiver writes its own slot; no two threads share one.
std::function<TReceiverText(const TReceiverInterference&)> receiverRecorder(TInterferenceRunState& state)
{
    return [&state](const TReceiverInterference& receiver) {
        // at() only reads the map, whereas operator[] could insert an entry while other threads
        // are looking theirs up.
        const std::size_t k = state.indexOfLine.at(receiver.line);
        // Directions count from 1, so direction 2 goes to slot 1.
        const std::size_t slot = std::size_t(receiver.direction - 1);
        TReceiverText text = TInterferenceOutput(TBatchFormat::csv).text(receiver);
        state.records[k][slot] = receiverRecord(receiver);
        state.texts[k][slot] = text;
        return text;
    };
}

// Must run after the receivers have ended. A link with only one of its receivers recorded, as
// after a stop, stays nullopt.
void gatherLinks(TInterferenceRunState& state)
{
    for (std::size_t k = 0; k < state.records.size(); ++k) {
        const auto& [r12, r21] = state.records[k];
        if (!r12 || !r21)
            continue;
        const auto& [t12, t21] = state.texts[k];
        // Direction 12 goes first in both texts, whichever receiver finished first.
        state.outcome.links[k] = TLinkInterference{{*r12, *r21}, t12.row.text + t21.row.text, t12.pairs + t21.pairs};
    }
}

}  // namespace

TInterferenceComputation::TInterferenceComputation(QObject* parent)
    : QObject(parent), runner_(std::make_unique<TCommandRunner>())
{
}

TInterferenceComputation::~TInterferenceComputation() = default;

bool TInterferenceComputation::isRunning() const { return runner_->isRunning(); }
void TInterferenceComputation::requestStop() { runner_->requestStop(); }

bool TInterferenceComputation::start(const std::vector<TNetworkLink>& links, const std::string& geoDataPath,
                                     const TInterferenceOptions& options, Progress progress, Finished finished)
{
    if (runner_->isRunning())
        return false;
    auto state = interferenceRunState(links);
    TCommandRunner& runner = *runner_;
    // At most about two hundred progress steps reach the GUI thread.
    const std::size_t step = std::max<std::size_t>(1, 2 * links.size() / 200);
    // The step counts receivers, two per link: 500 links give 1000 / 200 = 5, while 30 links give
    // 0, raised to 1 so that done % step never divides by zero.
    return runner.start(
        [state, geoDataPath, options, &runner, progress, step](std::stop_token stop) {
            const TInterferenceRun run{
                .geoDataPath = geoDataPath,
                .threads = 0,
                .options = options,
                .rowText = receiverRecorder(*state),
                .write = [](const std::string&) {},
                .writePairs = {},
                .progress =
                    [&runner, progress, step](std::size_t done, std::size_t total) {
                        // The second test reports the end even off the step: 501 links make 1002
                        // receivers with a step of 5, and 1002 is no multiple of 5.
                        if (done % step == 0 || done == total)
                            runner.post([progress, done, total] { progress(done, total); });
                    },
                .stop = std::move(stop)};
            const TInterferenceSummary summary = runInterference(
                state->plan, state->plan, [state](const TPlannedLink& link) { return state->rows[link.position]; },
                run);
            state->outcome.pairsEvaluated = summary.pairsEvaluated;
            state->outcome.pairsPruned = summary.pairsPruned;
            // If the run throws, this is skipped and every link stays nullopt.
            gatherLinks(*state);
        },
        [state, finished](const std::optional<QString>& error) { finished(state->outcome, error); });
}

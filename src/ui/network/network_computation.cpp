/*
 * Runs the batch engine over a network's links on a worker and collects what it reports for each
 * link. start() copies the links into a shared state, outcomeRecorder() stores each link's status,
 * results and warnings there as the run hands them over, and the finishing step passes the filled
 * outcome on. Both lambdas hold the state, so it lives until the later of them is released.
 */
#include "ui/network/network_computation.h"

#include "network/network_run.h"
#include "ui/window/command_runner.h"

#include <algorithm>
#include <map>

namespace {

// What the worker fills, shared with the GUI thread's finishing step.
struct TNetworkRunState {
    std::vector<TLinkRow> links;
    std::map<int, std::size_t> indexOfLine;  // the run hands each link over as a copy: found by its line
    TNetworkOutcome outcome;
};

std::shared_ptr<TNetworkRunState> runState(const std::vector<TNetworkLink>& links)
{
    auto state = std::make_shared<TNetworkRunState>();
    for (const TNetworkLink& link : links) {
        // Taken before the push, so the size is the index the row is about to get.
        state->indexOfLine[link.line] = state->links.size();
        state->links.push_back({link.line, link.fields, link.input, link.input ? std::string() : link.status});
    }
    // One slot per link is made in advance, so recording assigns to existing elements and never
    // moves them under another thread. A link that is never reported keeps an empty status.
    state->outcome.results.resize(links.size());
    state->outcome.status.resize(links.size());
    state->outcome.warnings.resize(links.size());
    return state;
}

// Each finished link writes its own slot (lines are unique in a network); no
// two threads share one.
TResultRowText outcomeRecorder(TNetworkRunState& state)
{
    return [&state](const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) {
        const std::size_t k = state.indexOfLine.at(link.line);
        // Stored for a refused link too; results and warnings are filled only when there is an
        // output.
        state.outcome.status[k] = status;
        if (output) {
            state.outcome.results[k] = output->results;
            state.outcome.warnings[k] = output->warnings;
        }
        // The row's text stays empty because the outcome is kept in the state. The output is
        // tested for null before its warnings are read.
        return TResultRow{{}, status == kLinkOkStatus, output && !output->warnings.empty()};
    };
}

}  // namespace

TNetworkComputation::TNetworkComputation(QObject* parent)
    : QObject(parent), runner_(std::make_unique<TCommandRunner>())
{
}

TNetworkComputation::~TNetworkComputation() = default;

bool TNetworkComputation::isRunning() const { return runner_->isRunning(); }
void TNetworkComputation::requestStop() { runner_->requestStop(); }
bool TNetworkComputation::stopRequested() const { return runner_->stopRequested(); }

bool TNetworkComputation::start(const std::vector<TNetworkLink>& links, const std::string& geoDataPath,
                                bool loadsMapView, Progress progress, Finished finished)
{
    if (runner_->isRunning())
        return false;
    auto state = runState(links);
    TCommandRunner& runner = *runner_;
    // At most about two hundred progress steps reach the GUI thread.
    const std::size_t step = std::max<std::size_t>(1, links.size() / 200);
    // The step is one two-hundredth of the links: 1000 links give 5, and 150 give 0, raised to 1
    // to keep the remainder below defined.
    return runner.start(
        [state, geoDataPath, loadsMapView, &runner, progress, step](std::stop_token stop) {
            TNetworkRun run{.geoDataPath = geoDataPath,
                          .threads = 0,
                          .request = {},
                          .byMapZoom = loadsMapView,
                          .rowText = outcomeRecorder(*state),
                          .save = {},
                          .write = [](const std::string&) {},
                          .progress =
                              [&runner, progress, step](std::size_t done, std::size_t total) {
                                  // The last link is reported even off the step, as with 1003
                                  // links and a step of 5.
                                  if (done % step == 0 || done == total)
                                      runner.post([progress, done, total] { progress(done, total); });
                              },
                          .stop = std::move(stop)};
            // The return value is not needed, since everything kept from the run arrives through
            // rowText.
            runNetwork(state->links, run);
        },
        [state, finished](const std::optional<QString>& error) { finished(state->outcome, error); });
}

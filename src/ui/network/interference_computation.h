#pragma once
// Computing the interference of a network on a worker thread with the engine
// of "tav-calc interference" (interference/interference_run.h): every link's
// budget, then every receiver against every transmitter of the other links,
// on every core, so the window keeps drawing and "Стоп" answers. The links'
// rows are planned as the command plans a table (each link on its path's
// area), so the window's numbers are the command's.
//
// start() takes a copy of the links' rows; `progress` (receivers) and
// `finished` run on the GUI thread. A stop lets the receivers under way end:
// a link whose two receivers finished keeps them, the others get none.
// GUI thread only.

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interference/receiver_interference.h"
#include "ui/network/network_link.h"

class TCommandRunner;

struct TInterferenceOutcome {
    std::vector<std::optional<TLinkInterference>> links;  // by link; nullopt: not finished
    std::size_t pairsEvaluated = 0, pairsPruned = 0;
};

class TInterferenceComputation : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    using Finished = std::function<void(const TInterferenceOutcome& outcome, const std::optional<QString>& error)>;

    explicit TInterferenceComputation(QObject* parent = nullptr);
    ~TInterferenceComputation() override;

    // Does nothing and returns false while a run is under way.
    bool start(const std::vector<TNetworkLink>& links, const std::string& geoDataPath,
               const TInterferenceOptions& options, Progress progress, Finished finished);
    bool isRunning() const;
    void requestStop();

private:
    std::unique_ptr<TCommandRunner> runner_;
};

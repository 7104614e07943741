#pragma once
// Computing a network on a worker thread with the batch engine (the links
// grouped by tile block, each block loaded once, the links of a block in
// parallel on every core), so the window keeps drawing and "Стоп" answers.
//
// start() takes a copy of the links' inputs; `progress` and `finished` run on
// the GUI thread. A stop lets the links under way end: the links finished
// keep their results, the others stay not computed. A row the engine refuses
// gets its message and never stops the others. GUI thread only.

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/network/network_link.h"

class TCommandRunner;

// What one run gives each link: the results, "ok" and the warnings about its
// data, or the refusal; an
// empty status for a link the stop left unfinished.
struct TNetworkOutcome {
    std::vector<std::optional<TLinkResults>> results;
    std::vector<std::string> status;
    std::vector<std::vector<std::string>> warnings;  // about each link's data
};

class TNetworkComputation : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    using Finished = std::function<void(const TNetworkOutcome& outcome, const std::optional<QString>& error)>;

    explicit TNetworkComputation(QObject* parent = nullptr);
    ~TNetworkComputation() override;

    // Does nothing and returns false while a run is under way. `loadsMapView`:
    // the links load their map view, else their path's area (link_view.h).
    bool start(const std::vector<TNetworkLink>& links, const std::string& geoDataPath, bool loadsMapView,
               Progress progress, Finished finished);
    bool isRunning() const;
    void requestStop();
    bool stopRequested() const;

private:
    std::unique_ptr<TCommandRunner> runner_;
};

#pragma once
// TCommandRunner: runs the long part of one command at a time ("Загрузить
// базы", "Рассчитать") on a worker thread, so that the GUI thread keeps
// drawing and the stop button keeps answering.
//
// start() hands the work a stop token; the work may queue drawing steps for the
// GUI thread with post(), which run there in the order they were posted. When
// the work returns or throws, `finished` runs on the GUI thread after every
// step posted before, with the error's message (nullopt when the work
// returned). TavError and std::exception messages are passed on as they are;
// running out of memory gets a message of its own.
//
// Destroying the runner requests a stop and waits for the worker; steps not yet
// run are dropped. start(), requestStop() and isRunning() are for the GUI
// thread; post() and the stop token for the worker.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>
#include <thread>

class TCommandRunner : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(std::stop_token)>;
    using Finished = std::function<void(const std::optional<QString>& error)>;

    explicit TCommandRunner(QObject* parent = nullptr);
    ~TCommandRunner() override;

    // Does nothing and returns false while a command is running.
    bool start(Work work, Finished finished);
    bool isRunning() const { return running_; }
    void requestStop();
    bool stopRequested() const { return stop_.stop_requested(); }

    // From the worker: runs `step` on the GUI thread.
    void post(std::function<void()> step);

private:
    void finish(const std::optional<QString>& error);

    std::thread thread_;
    std::stop_source stop_;
    Finished finished_;
    bool running_ = false;
};

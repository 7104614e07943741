/*
 * Hands one work function to a std::thread and brings its outcome back as a queued call on this
 * object. start() launches the worker, which runs runWork() and, as its last act, posts finish();
 * finish() joins the thread and calls the stored callback.
 */
#include "ui/window/command_runner.h"

#include <QMetaObject>

#include <new>
#include <stdexcept>

namespace {

std::optional<QString> runWork(const TCommandRunner::Work& work, std::stop_token stop)
{
    try {
        work(stop);
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Недостаточно памяти для этой команды: уменьшите видимую область карты");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

}  // namespace

TCommandRunner::TCommandRunner(QObject* parent) : QObject(parent) {}

TCommandRunner::~TCommandRunner()
{
    if (thread_.joinable()) {
        stop_.request_stop();
        thread_.join();
    }
}

bool TCommandRunner::start(Work work, Finished finished)
{
    if (running_)
        return false;
    if (thread_.joinable())
        thread_.join();
    running_ = true;
    finished_ = std::move(finished);
    // A stop request cannot be withdrawn, so each command needs a fresh source.
    stop_ = std::stop_source();
    thread_ = std::thread([this, work = std::move(work), stop = stop_.get_token()] {
        const std::optional<QString> error = runWork(work, stop);
        post([this, error] { finish(error); });
    });
    return true;
}

void TCommandRunner::requestStop()
{
    if (running_)
        stop_.request_stop();
}

void TCommandRunner::post(std::function<void()> step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void TCommandRunner::finish(const std::optional<QString>& error)
{
    thread_.join();
    running_ = false;
    // Moved out before the call, so that the callback may itself start() the next command, which
    // stores a new finished_.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (finished)
        finished(error);
}

#pragma once
// A blocking call that a stop request does not have to wait for. GDAL's
// network reads cannot be interrupted from outside: a transfer under way ends
// only by its own deadline (gdal_settings.h). The call therefore runs on a
// thread of its own while the caller waits, asking `stop` every 50 ms; on a
// stop the caller goes on at once and the call is left to end by itself.
// Internal to src/geodata.
//
// The call must own everything it uses (capture by value) and must not write
// anything once `stop` is requested; whatever it returns after a stop is
// dropped. A process should not run GDAL's clean-up at exit while a left call
// may still be reading: a program that ends after a stop ends with _Exit.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// The call's result, or nothing when `stop` was requested before it ended.
// Rethrows what the call threw.
template <class T>
std::optional<T> callUnlessStopped(std::function<T()> call, const std::stop_token& stop) {
    struct TShared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> result;
        std::exception_ptr error;
        bool finished = false;
    };
    const auto shared = std::make_shared<TShared>();
    std::thread([shared, call = std::move(call)] {
        std::optional<T> result;
        std::exception_ptr error;
        try {
            result = call();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->error = error;
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    while (!shared->finished) {
        if (stop.stop_requested()) return std::nullopt;
        shared->done.wait_for(lock, std::chrono::milliseconds(50));
    }
    if (shared->error) std::rethrow_exception(shared->error);
    return std::move(shared->result);
}

#pragma once
// A small HTTP/1.1 server for the tests of remote reads, on 127.0.0.1 and a
// free port, in a thread of its own that the destructor stops and joins. It
// serves files held in memory under their paths, with byte ranges (one range
// a request, as GDAL asks) unless made without them, answers HEAD, 404 for
// unknown paths and a chosen status for chosen paths, one request per
// connection. A silent server accepts connections and never answers. A path
// may redirect (302) to a location, or drip: its body sent a few bytes at a
// time, four bytes a second, until the client gives up. It counts the body
// bytes it sent per path.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class THttpTestServer {
public:
    enum class TMode { Ranges, WholeFilesOnly, Silent };

    explicit THttpTestServer(TMode mode = TMode::Ranges);
    ~THttpTestServer();
    THttpTestServer(const THttpTestServer&) = delete;
    THttpTestServer& operator=(const THttpTestServer&) = delete;

    // Serves the bytes from now on (a failure set for the path ends).
    void serve(const std::string& path, std::string bytes);
    void failWith(const std::string& path, int status);
    void redirect(const std::string& path, const std::string& location);
    void drip(const std::string& path);

    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    std::uint64_t bytesSent(const std::string& path) const;
    int requestsFor(const std::string& path) const;

private:
    void run();
    void answer(int connection);
    void dripOut(int connection, const std::string& body);

    TMode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> failures_;
    std::map<std::string, std::string> redirects_;
    std::map<std::string, bool> drips_;
    std::map<std::string, std::uint64_t> sent_;
    std::map<std::string, int> requests_;
    std::vector<int> heldOpen_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connections are refused at once.
int closedLocalPort();

/*
 * Answers HTTP requests one at a time on a background thread, so that tests can read remote files
 * over loopback. The test thread fills maps of files, failures, redirects and drips; the server
 * thread accepts a connection, reads one request head, looks its path up in those maps, replies
 * and closes. Both threads use the maps and counters, so mutex_ guards them, while stop_ is atomic
 * and the destructor touches heldOpen_ only after the join. A path has to be set up before the
 * client asks for it, or it gets 404.
 */
#include "geodata/http_server_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <stdexcept>

namespace {

// The zeroed sin_port lets the kernel pick a free port, which portOf reads back afterwards.
int boundSocket() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind");
    return fd;
}

int portOf(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

bool readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

// The request head, up to the blank line; "" when the client sends nothing within 5 s.
std::string requestHead(int connection) {
    // The empty string returned on a timeout or an early hang-up matches no request line, so
    // answer replies 400. The whole text is searched after each read because the blank line may be
    // split between two of them, and the size test ends a head that never finishes.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        if (!readable(connection, 5000)) return "";
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return "";
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head;
}

void sendAll(int connection, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return; without it SIGPIPE would by default end the test process.
        const ssize_t sent = send(connection, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return;
        at += static_cast<std::size_t>(sent);
    }
}

const char* reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    default: return "Error";
    }
}

// `headers` must be whole lines, each ending in CRLF, because the Connection line is appended
// directly after them.
std::string statusHead(int status, const std::string& headers) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n" + headers + "Connection: close\r\n\r\n";
}

}  // namespace

THttpTestServer::THttpTestServer(TMode mode) : mode_(mode), listener_(boundSocket()) {
    listen(listener_, 64);
    port_ = portOf(listener_);
    // Started last, when the socket listens and port_ is known. Clients that arrive while another
    // is being answered wait in the listen backlog.
    thread_ = std::thread([this] { run(); });
}

THttpTestServer::~THttpTestServer() {
    // The flag must be set before the join, or run would never leave its loop. The sockets are
    // closed only after the join, when the thread can no longer use them.
    stop_ = true;
    thread_.join();
    for (int fd : heldOpen_) close(fd);
    close(listener_);
}

void THttpTestServer::serve(const std::string& path, std::string bytes) {
    const std::lock_guard lock(mutex_);
    // Only a failure is lifted here. A redirect set for the path stays, and answer looks at
    // redirects first.
    failures_.erase(path);
    files_[path] = std::move(bytes);
}

void THttpTestServer::failWith(const std::string& path, int status) {
    const std::lock_guard lock(mutex_);
    failures_[path] = status;
}

void THttpTestServer::redirect(const std::string& path, const std::string& location) {
    const std::lock_guard lock(mutex_);
    redirects_[path] = location;
}

void THttpTestServer::drip(const std::string& path) {
    const std::lock_guard lock(mutex_);
    drips_[path] = true;
}

std::string THttpTestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::uint64_t THttpTestServer::bytesSent(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = sent_.find(path);
    return found == sent_.end() ? 0 : found->second;
}

int THttpTestServer::requestsFor(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void THttpTestServer::run() {
    while (!stop_) {
        // The short timeout brings the loop back to stop_ about every 50 ms; a blocking accept
        // would hold up the destructor's join.
        if (!readable(listener_, 50)) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        if (mode_ == TMode::Silent) {
            // Kept open so that the client waits for a reply instead of seeing the connection
            // close.
            heldOpen_.push_back(connection);
            continue;
        }
        answer(connection);
        close(connection);
    }
}

void THttpTestServer::answer(int connection) {
    static const std::regex kRequestLine(R"(^(GET|HEAD) (\S+) HTTP/1\.[01]\r\n)");
    // The pattern needs a line break on both sides, so it matches a whole header line; the last
    // header matches too, since the head keeps its closing blank line.
    static const std::regex kRange(R"(\r\nRange: bytes=(\d*)-(\d*)\r\n)", std::regex::icase);
    const std::string head = requestHead(connection);
    std::smatch request;
    if (!std::regex_search(head, request, kRequestLine)) return sendAll(connection, statusHead(400, "Content-Length: 0\r\n"));
    const bool headOnly = request[1] == "HEAD";
    const std::string path = request[2];
    // A unique_lock, because the drip branch releases it early. Requests are counted before the
    // path is looked up, so redirects, failures, 404s and HEADs count as well.
    std::unique_lock lock(mutex_);
    ++requests_[path];
    if (const auto moved = redirects_.find(path); moved != redirects_.end())
        return sendAll(connection, statusHead(302, "Location: " + moved->second + "\r\nContent-Length: 0\r\n"));
    if (const auto failure = failures_.find(path); failure != failures_.end())
        return sendAll(connection, statusHead(failure->second, "Content-Length: 0\r\n"));
    const auto file = files_.find(path);
    if (file == files_.end()) return sendAll(connection, statusHead(404, "Content-Length: 0\r\n"));
    const std::string& bytes = file->second;
    const std::size_t size = bytes.size();
    // For an empty file `last` wraps to the largest size_t, and last + 1 - first below wraps back
    // to a length of 0.
    std::size_t first = 0, last = size - 1;
    int status = 200;
    std::string headers = mode_ == TMode::Ranges ? "Accept-Ranges: bytes\r\n" : "";
    std::smatch range;
    if (mode_ == TMode::Ranges && !headOnly && std::regex_search(head, range, kRange)) {
        if (range[1].length() > 0) {
            first = std::stoull(range[1]);
            // An end beyond the file is cut to its last byte: for 1200 bytes, "1000-5000" gives
            // 1000 to 1199, a length of 200. An open end such as "1000-" leaves `last` as it is
            // and gives the same.
            if (range[2].length() > 0) last = std::min<std::size_t>(std::stoull(range[2]), size - 1);
        } else {
            // A suffix range asks for the final bytes: "-500" of 1200 gives first = 700. A suffix
            // longer than the file starts at 0 instead of wrapping below it.
            first = size - std::min<std::size_t>(std::stoull(range[2]), size);
        }
        if (first >= size) return sendAll(connection, statusHead(416, "Content-Range: bytes */" + std::to_string(size) + "\r\n"));
        status = 206;
        headers += "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size) + "\r\n";
    }
    const std::size_t length = last + 1 - first;
    sendAll(connection, statusHead(status, headers + "Content-Length: " + std::to_string(length) + "\r\n"));
    if (headOnly) return;
    if (drips_.contains(path)) {
        // The body is copied before unlocking, since serve may replace the file meanwhile. Holding
        // the lock would block the test thread's calls for as long as the drip lasts.
        const std::string body = bytes.substr(first, length);
        lock.unlock();
        return dripOut(connection, body);
    }
    // The lock is held until the count is updated, so a test that has received the whole body and
    // then calls bytesSent waits for the new total.
    sendAll(connection, bytes.substr(first, length));
    sent_[path] += length;
}

// Runs on the only server thread, so other clients wait while it drips. stop_ is tested before
// each send, so the destructor waits about a second at most for a drip to end.
void THttpTestServer::dripOut(int connection, const std::string& body) {
    for (std::size_t at = 0; at < body.size() && !stop_; at += 4) {
        if (send(connection, body.data() + at, std::min<std::size_t>(4, body.size() - at), MSG_NOSIGNAL) <= 0) return;
        // A second between sends, unless the client hangs up first.
        pollfd p{connection, POLLRDHUP, 0};
        if (poll(&p, 1, 1000) > 0) return;
    }
}

// The socket is bound but never listens; closing it gives the port back.
int closedLocalPort() {
    const int fd = boundSocket();
    const int port = portOf(fd);
    close(fd);
    return port;
}

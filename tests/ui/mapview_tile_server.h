/*
 * Accepts sockets, gathers the bytes of each until a request head is complete, and lets a
 * replaceable rule choose the reply. The per-socket entry in the connection map carries the state
 * between these steps: unread bytes and, if the rule said so, one request left waiting. A waiting
 * request ends by being answered later, by the client hanging up or by the server stopping. All of
 * it is driven by Qt signals, so nothing happens unless the test keeps its event loop running, and
 * no locks are needed.
 */
#pragma once
// A small HTTP tile server on 127.0.0.1 for the map view tests. It answers
// GET /<z>/<x>/<y>.png with a PNG made by a tile painter (by default a plain
// square whose colour encodes the tile), records every request and its
// User-Agent, and can hold requests unanswered, fail them, or send a body that
// is no picture. A held request whose client hangs up counts as abandoned.
// Runs in the test's GUI thread.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ui/mapview/tile_grid.h"
#include "ui/mapview/tile_provider.h"

class TTestTileServer {
public:
    // A request with notAPicture still gets status 200, so the client can notice the trouble from
    // the type or the body but not from the status.
    enum class TAnswer { tile, hold, serverError, notAPicture };
    using TTilePainter = std::function<QImage(const TTileKey&)>;
    // How to answer a request; attempt counts from 1 per tile.
    using TAnswerRule = std::function<TAnswer(const TTileKey&, int attempt)>;

    explicit TTestTileServer(TTilePainter painter = solidTile) : painter_(std::move(painter)) {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
        // Port 0 lets the system pick a free one. It is remembered so that restart() comes back at
        // the address that providers already hold.
        server_.listen(QHostAddress::LocalHost, 0);
        port_ = server_.serverPort();
    }
    // The signal handlers capture this, so a copied or moved server would leave them pointing at
    // the wrong object.
    TTestTileServer(const TTestTileServer&) = delete;
    TTestTileServer& operator=(const TTestTileServer&) = delete;
    // Cuts the sockets off while the map still exists. They belong to server_, the first member
    // and so the last destroyed, and a late disconnect would otherwise reach hangUp() after the
    // map is gone.
    ~TTestTileServer() { stop(); }

    bool isListening() const { return server_.isListening(); }

    TTileProvider provider(const QString& name, const QString& id) const {
        return {name, id, QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(port_), 1};
    }

    // Applies to requests read from now on. Requests already held stay held.
    void setAnswerRule(TAnswerRule rule) { rule_ = std::move(rule); }

    // Answers every held request with its tile.
    void answerHeld() {
        for (auto& [socket, connection] : connections_) {
            if (connection.held) {
                const TTileKey key = *connection.held;
                // Cleared before sending, so that the connection can take its next request.
                connection.held.reset();
                sendTile(socket, key);
            }
        }
    }

    // Closes the port and every connection; later requests fail to connect.
    void stop() {
        server_.close();
        // The entries are moved out and the signals dropped before the abort, so hangUp() does not
        // run while the loop goes on. Requests held at this moment therefore do not count as
        // abandoned.
        auto connections = std::move(connections_);
        connections_.clear();
        for (auto& [socket, connection] : connections) {
            socket->disconnect();
            socket->abort();
            socket->deleteLater();
        }
    }

    // Listens again on the same port after stop().
    bool restart() { return server_.listen(QHostAddress::LocalHost, port_); }

    const std::vector<TTileKey>& requests() const { return requests_; }
    const std::vector<TTileKey>& abandoned() const { return abandoned_; }
    // Runs parallel to requests(): the same index is the same request.
    const std::vector<QByteArray>& userAgents() const { return userAgents_; }
    int attempts(const TTileKey& key) const {
        return static_cast<int>(std::count(requests_.begin(), requests_.end(), key));
    }
    // The order is that of the socket pointers in the map, not of arrival, so tests should not
    // depend on it.
    std::vector<TTileKey> held() const {
        std::vector<TTileKey> keys;
        for (const auto& [socket, connection] : connections_) {
            if (connection.held) {
                keys.push_back(*connection.held);
            }
        }
        return keys;
    }

    // The colour of the default tile: different for every tile of a test area.
    static QColor tileColour(const TTileKey& key) {
        // The remainders keep each channel between 40 and 239. Tile 618, 320 at zoom 10 gets red
        // 40 + 22976 % 200 = 216, green 70 and blue 172. Neighbouring columns differ in red and
        // neighbouring rows in green.
        return QColor(40 + (key.x * 37 + key.zoom * 11) % 200, 40 + (key.y * 53 + key.zoom * 7) % 200,
                      40 + ((key.x + key.y) * 29 + key.zoom * 13) % 200);
    }
    static QImage solidTile(const TTileKey& key) {
        QImage image(tileSizePx, tileSizePx, QImage::Format_RGB32);
        image.fill(tileColour(key));
        return image;
    }

private:
    struct TConnection {
        QByteArray buffer;
        // Set while a request waits for its answer. Until it is cleared, read() only collects
        // bytes.
        std::optional<TTileKey> held;
    };

    void accept() {
        // Takes all waiting connections, since several may have queued up by the time the signal
        // is handled.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connections_[socket] = {};
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] { hangUp(socket); });
        }
    }

    // Removes the entry before the socket is deleted, so the map keeps no dangling pointer.
    void hangUp(QTcpSocket* socket) {
        const auto found = connections_.find(socket);
        if (found != connections_.end()) {
            if (found->second.held) {
                abandoned_.push_back(*found->second.held);
            }
            connections_.erase(found);
        }
        socket->deleteLater();
    }

    void read(QTcpSocket* socket) {
        TConnection& connection = connections_[socket];
        connection.buffer += socket->readAll();
        // A read may bring part of a head or several heads at once. The loop stops at a held
        // request because HTTP/1.1 answers must leave in the order of their requests.
        for (qsizetype end = connection.buffer.indexOf("\r\n\r\n"); end >= 0 && !connection.held;
             end = connection.buffer.indexOf("\r\n\r\n")) {
            const QByteArray head = connection.buffer.left(end);
            connection.buffer.remove(0, end + 4);
            answer(socket, connection, head);
        }
    }

    void answer(QTcpSocket* socket, TConnection& connection, const QByteArray& head) {
        static const QRegularExpression requestLine(R"(^GET /(\d+)/(\d+)/(\d+)\.png HTTP/1\.1)");
        static const QRegularExpression agentLine(R"(\r\nUser-Agent: ([^\r\n]*))", QRegularExpression::CaseInsensitiveOption);
        const auto match = requestLine.match(QString::fromLatin1(head));
        // Requests that do not name a tile get a 404 and are left out of the records.
        if (!match.hasMatch()) {
            send(socket, "404 Not Found", "text/plain", "no such tile");
            return;
        }
        const TTileKey key{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
        // Recorded before the rule is asked, so attempts() already includes this request and the
        // first one counts as 1.
        requests_.push_back(key);
        userAgents_.push_back(agentLine.match(QString::fromLatin1(head)).captured(1).toLatin1());
        switch (rule_(key, attempts(key))) {
        case TAnswer::tile: sendTile(socket, key); break;
        case TAnswer::hold: connection.held = key; break;
        case TAnswer::serverError: send(socket, "500 Internal Server Error", "text/plain", "busy"); break;
        case TAnswer::notAPicture: send(socket, "200 OK", "text/html", "<html>quota exceeded</html>"); break;
        }
    }

    // The PNG is built in memory first because its length has to go out ahead of it.
    void sendTile(QTcpSocket* socket, const TTileKey& key) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        painter_(key).save(&buffer, "PNG");
        send(socket, "200 OK", "image/png", png);
    }

    // The connection stays open after an answer, so Content-Length is what tells the client where
    // the body ends.
    static void send(QTcpSocket* socket, const QByteArray& status, const QByteArray& type, const QByteArray& body) {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    QTcpServer server_;
    quint16 port_ = 0;
    TTilePainter painter_;
    TAnswerRule rule_ = [](const TTileKey&, int) { return TAnswer::tile; };
    std::map<QTcpSocket*, TConnection> connections_;
    std::vector<TTileKey> requests_;
    std::vector<TTileKey> abandoned_;
    std::vector<QByteArray> userAgents_;
};

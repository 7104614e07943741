#pragma once
// Downloads map tiles over HTTP(S), a few at a time.
//
// The owner hands over its wish list (most wanted first) whenever the view is
// drawn; requests for tiles that are no longer on the list are aborted, so a
// fast pan never waits for tiles that left the screen. A tile that failed
// (network error, HTTP status other than 200, empty body, or data the owner
// rejected) is not asked for again until its retry delay has passed: 2 s, then
// doubling with every further failure up to 1 min. Requests name the program
// in their User-Agent. A request that ends with no answer at all (no
// connection, unknown host, time-out) marks the server unreachable until a
// later request gets any answer. Lives in the GUI thread.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <vector>

#include "ui/mapview/tile_grid.h"

class QNetworkAccessManager;
class QNetworkReply;

struct TTileRequest {
    TTileKey key;
    QUrl url;
};

class TTileDownloader : public QObject {
    Q_OBJECT

public:
    static constexpr int maxInFlight = 4;
    static constexpr const char* userAgent = "TAV/0.1 (radio link planner; Qt)";

    explicit TTileDownloader(QObject* parent = nullptr);
    ~TTileDownloader() override;

    // Replaces the wish list and starts what it allows.
    void fetch(const std::vector<TTileRequest>& wanted);
    // Aborts everything and forgets the failures and an unreachable server
    // (another provider was chosen).
    void reset();
    // Counts a failure for a tile whose data turned out unusable.
    void reportFailure(const TTileKey& key);

signals:
    void tileDownloaded(TTileKey key, QByteArray data);
    // A failure; the tile may be asked for again after retryInMs.
    void tileFailed(TTileKey key, int retryInMs);
    void serverReachableChanged(bool reachable);

private:
    struct TFailure {
        int count = 0;
        qint64 retryAtMs = 0;
    };

    void startWanted();
    void finish(QNetworkReply* reply);
    void abortReply(QNetworkReply* reply);
    bool isInFlight(const TTileKey& key) const;
    bool isWaitingForRetry(const TTileKey& key) const;
    void setServerReachable(bool reachable);

    QNetworkAccessManager* network_;
    QElapsedTimer clock_;
    std::vector<TTileRequest> wanted_;
    QHash<QNetworkReply*, TTileKey> inFlight_;
    QHash<quint64, TFailure> failures_;
    bool serverReachable_ = true;
};

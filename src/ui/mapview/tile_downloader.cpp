/*
 * Runs a small pool of HTTP requests fed from a replaceable wish list. Each new list aborts what
 * it no longer names and fills the free slots; each finished reply reports its result by signal
 * and fills the slots again. A finished tile leaves the list even if it failed, so a retry happens
 * only when the owner asks for it in a later fetch. Failure records, keyed by tile hash, hold back
 * such requests until their time has come.
 */
#include "ui/mapview/tile_downloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace {

constexpr int firstRetryDelayMs = 2000;
constexpr int longestRetryDelayMs = 60000;
constexpr int transferTimeoutMs = 20000;

int retryDelayMs(int failureCount) {
    // Failures 1 to 5 give 2, 4, 8, 16 and 32 s; the sixth gives 64 s, cut to 60. Capping the
    // doublings keeps the shift from overflowing after many failures. The count must be at least
    // 1.
    const int doublings = std::min(failureCount - 1, 5);
    return std::min(firstRetryDelayMs << doublings, longestRetryDelayMs);
}

}  // namespace

TTileDownloader::TTileDownloader(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
    clock_.start();
}

TTileDownloader::~TTileDownloader() { reset(); }

void TTileDownloader::fetch(const std::vector<TTileRequest>& wanted) {
    wanted_ = wanted;
    // A copy of the keys, because abortReply removes entries from the hash during the loop.
    const auto replies = inFlight_.keys();
    for (QNetworkReply* reply : replies) {
        const TTileKey key = inFlight_.value(reply);
        const bool stillWanted = std::any_of(wanted_.begin(), wanted_.end(),
                                             [&](const TTileRequest& request) { return request.key == key; });
        if (!stillWanted) {
            abortReply(reply);
        }
    }
    startWanted();
}

void TTileDownloader::reset() {
    wanted_.clear();
    const auto replies = inFlight_.keys();
    for (QNetworkReply* reply : replies) {
        abortReply(reply);
    }
    failures_.clear();
    setServerReachable(true);
}

void TTileDownloader::setServerReachable(bool reachable) {
    if (reachable != serverReachable_) {
        serverReachable_ = reachable;
        emit serverReachableChanged(reachable);
    }
}

void TTileDownloader::reportFailure(const TTileKey& key) {
    TFailure& failure = failures_[tileHash(key)];
    ++failure.count;
    const int delayMs = retryDelayMs(failure.count);
    // Times are measured on clock_, which starts in the constructor and is monotonic on common
    // platforms, so changing the system time does not disturb the delays.
    failure.retryAtMs = clock_.elapsed() + delayMs;
    emit tileFailed(key, delayMs);
}

bool TTileDownloader::isWaitingForRetry(const TTileKey& key) const {
    const auto failure = failures_.constFind(tileHash(key));
    // The record outlives its delay, so the next failure continues the count.
    return failure != failures_.cend() && clock_.elapsed() < failure->retryAtMs;
}

bool TTileDownloader::isInFlight(const TTileKey& key) const {
    return std::find(inFlight_.cbegin(), inFlight_.cend(), key) != inFlight_.cend();
}

void TTileDownloader::startWanted() {
    for (const TTileRequest& request : wanted_) {
        if (inFlight_.size() >= maxInFlight) {
            // The rest of the list stays in wanted_ and gets its turn when finish frees a slot.
            return;
        }
        if (isInFlight(request.key) || isWaitingForRetry(request.key)) {
            continue;
        }
        QNetworkRequest networkRequest(request.url);
        networkRequest.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(userAgent));
        networkRequest.setTransferTimeout(transferTimeoutMs);
        QNetworkReply* reply = network_->get(networkRequest);
        inFlight_.insert(reply, request.key);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    }
}

void TTileDownloader::finish(QNetworkReply* reply) {
    // Bookkeeping comes before any signal: a slot may call fetch at once and must find this reply
    // gone from the pool.
    const TTileKey key = inFlight_.take(reply);
    reply->deleteLater();
    std::erase_if(wanted_, [&](const TTileRequest& request) { return request.key == key; });
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Any HTTP status, even 404, proves that the server answered; the tile itself may still count
    // as failed.
    setServerReachable(statusAttribute.isValid());
    const int status = statusAttribute.toInt();
    const QByteArray data = reply->error() == QNetworkReply::NoError && status == 200 ? reply->readAll() : QByteArray();
    if (data.isEmpty()) {
        reportFailure(key);
    } else {
        // Must precede the signal: the receiver may reject the data through reportFailure, and
        // removing afterwards would erase that new record.
        failures_.remove(tileHash(key));
        emit tileDownloaded(key, data);
    }
    startWanted();
}

void TTileDownloader::abortReply(QNetworkReply* reply) {
    inFlight_.remove(reply);
    // abort() emits finished; without disconnecting first, finish would run and count a deliberate
    // abort as a failure.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

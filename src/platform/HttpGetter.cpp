/*
 * Runs one HTTP GET for each call on a shared network manager. The request goes out without a
 * proxy, without cookies and without the cache. Each call gets a shared Exchange that the lambdas
 * for the deadline, context destruction, readyRead and finished all hold. The first of these to
 * call Finish decides the result, and later arrivals find finished set and do nothing. The reply
 * is freed by deleteLater when it finishes.
 */
#include "platform/HttpGetter.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {
// Ends one request: hands the result to `done` (when the caller's context still lives) and
// frees the reply. Guarded so that the time-out, an overlong body and the reply's own end can
// all race to it and only the first one counts.
struct Exchange {
    // A QPointer becomes null when the caller's context is destroyed.
    QPointer<QObject> context;
    bool guarded = false;  // a context was given: done runs only while it lives
    HttpGetter::Done done;
    QByteArray body;
    // Once set, no later event changes the result or calls done.
    bool finished = false;

    // done is moved out before it is called, so a second Finish finds it empty and the callback
    // runs at most once.
    void Finish(HttpGetResult result)
    {
        if (finished) return;
        finished = true;
        auto callback = std::move(done);
        done = nullptr;
        if (callback && (!guarded || context)) callback(result);
    }
};

// status is left at 0 when no reply was received.
HttpGetResult Failure(const QString& why, int status = 0)
{
    HttpGetResult r;
    r.status = status;
    r.error = why;
    return r;
}
}  // namespace

QtHttpGetter::QtHttpGetter() : manager_(std::make_unique<QNetworkAccessManager>())
{
    manager_->setProxy(QNetworkProxy::NoProxy);
    // Redirects are not followed. A 3xx reply ends as a non-2xx failure.
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QtHttpGetter::~QtHttpGetter() = default;

void QtHttpGetter::Get(const HttpGetRequest& request, QObject* context, Done done)
{
    // Every lambda keeps its own reference to the shared exchange, so it outlives Get and ends
    // with the last connection.
    auto exchange = std::make_shared<Exchange>();
    exchange->context = context;
    exchange->guarded = context != nullptr;
    exchange->done = std::move(done);

    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Still asynchronous, like every other outcome.
        QTimer::singleShot(0, context ? context : manager_.get(), [exchange] { exchange->Finish(Failure(QStringLiteral("invalid address"))); });
        return;
    }

    QNetworkRequest req(request.url);
    if (!request.accept.isEmpty()) req.setRawHeader("Accept", request.accept);
    if (!request.userAgent.isEmpty()) req.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
    // Cookies are neither sent nor stored, and the cache is bypassed both for reading and for
    // saving.
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The transfer time-out restarts whenever data arrives, so the separate deadline timer below
    // bounds the whole exchange.
    req.setTransferTimeout(request.timeoutMs);

    QNetworkReply* reply = manager_->get(req);
    const qint64 maxBytes = request.maxBytes;

    // The whole exchange has one deadline, also against a server that trickles bytes.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [exchange, reply] {
        exchange->Finish(Failure(QStringLiteral("time-out")));
        // Finish runs first, so the finished signal that abort causes only frees the reply.
        reply->abort();
    });
    deadline->start(request.timeoutMs);

    // A caller that goes away takes its request with it.
    if (context)
        QObject::connect(context, &QObject::destroyed, reply, [exchange, reply] {
            // done is dropped without being called, and abort then ends the reply, which frees
            // itself.
            exchange->finished = true;
            exchange->done = nullptr;
            reply->abort();
        });

    QObject::connect(reply, &QNetworkReply::readyRead, reply, [exchange, reply, maxBytes] {
        if (exchange->finished) return;
        // The size check is made before each read. For example, with maxBytes 1024 and 1000 bytes
        // held, 30 bytes waiting are refused.
        const qint64 room = maxBytes - exchange->body.size();
        if (reply->bytesAvailable() > room) {
            exchange->Finish(Failure(QStringLiteral("reply too long")));
            reply->abort();
            return;
        }
        exchange->body += reply->readAll();
    });

    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange, reply, maxBytes] {
        // Every path frees the reply, including one that has already finished.
        reply->deleteLater();
        if (exchange->finished) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError) {
            exchange->Finish(Failure(reply->errorString(), status));
            return;
        }
        const QByteArray rest = reply->readAll();
        // Data left unread at the end is held to the same limit.
        if (exchange->body.size() + rest.size() > maxBytes) {
            exchange->Finish(Failure(QStringLiteral("reply too long"), status));
            return;
        }
        exchange->body += rest;
        // The status is checked after the body, so a 301 with a short body fails with the reason
        // "HTTP status 301".
        if (status < 200 || status > 299) {
            exchange->Finish(Failure(QStringLiteral("HTTP status ") + QString::number(status), status));
            return;
        }
        HttpGetResult ok;
        ok.ok = true;
        ok.status = status;
        ok.body = std::move(exchange->body);
        exchange->Finish(std::move(ok));
    });
}

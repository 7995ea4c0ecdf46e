#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

// What one GET asks for: the address, the two request headers that the caller wants, how long
// the whole exchange may take and how large a reply body may be.
struct HttpGetRequest {
    QUrl url;
    QByteArray accept;
    QByteArray userAgent;
    int timeoutMs = 10000;   // connection, request and whole reply together
    qint64 maxBytes = 1024;  // a longer body counts as a failure
};

// The outcome of one GET. ok only for a complete body of a 2xx reply within maxBytes; every
// other outcome (no connection, time-out, redirect, error status, overlong body) is a failure
// with a short reason for diagnostics.
struct HttpGetResult {
    bool ok = false;
    int status = 0;  // HTTP status code, 0 when no reply came
    QByteArray body;
    QString error;
};

// One asynchronous HTTP GET service. Get returns at once; done runs later on the calling
// thread, exactly once, unless a given `context` is destroyed first (then the request is
// dropped and done never runs). It never blocks the user-interface thread.
class HttpGetter {
public:
    using Done = std::function<void(const HttpGetResult&)>;
    virtual ~HttpGetter() = default;
    virtual void Get(const HttpGetRequest& request, QObject* context, Done done) = 0;
};

// Qt Network implementation: no proxy, no cookies, redirects not followed.
class QtHttpGetter : public HttpGetter {
public:
    QtHttpGetter();
    ~QtHttpGetter() override;
    void Get(const HttpGetRequest& request, QObject* context, Done done) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
};

/*
 * Drives the asynchronous HTTP GET wrapper against a local test server. Each case builds a request
 * with Request_For, starts it with Get along with a context object and a callback, and spins the
 * event loop with Wait_Until until the callback has run. The cases cover a 2xx reply, other status
 * codes, the body size limit, refused and dropped connections, deadlines, rejected addresses and a
 * destroyed context. Outcome counts callback calls, so every case can insist on exactly one call.
 */
#include "platform/HttpGetter.h"
#include "support/LocalHttpServer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {
// calls counts how many times the callback ran, and result keeps the last value it received.
struct Outcome {
    int calls = 0;
    HttpGetResult result;
};

// Defaults of a 10 s deadline and a 1024-byte body cap. Cases lower them to exercise the deadline
// and the size limit.
HttpGetRequest Request_For(const QUrl& url, int timeoutMs = 10000, qint64 maxBytes = 1024)
{
    HttpGetRequest r;
    r.url = url;
    r.accept = "text/html,*/*;q=0.8";
    r.userAgent = "Marvane-Test/1.0";
    r.timeoutMs = timeoutMs;
    r.maxBytes = maxBytes;
    return r;
}

// Starts one GET and runs the event loop until it ends (or the test's own patience runs out).
Outcome Fetch(HttpGetter& getter, const HttpGetRequest& request, QObject* context, int waitMs = 15000)
{
    Outcome o;
    // If the callback has not run within waitMs, Wait_Until gives up and calls stays 0, which the
    // callers' ASSERT_EQ(o.calls, 1) reports.
    getter.Get(request, context, [&o](const HttpGetResult& r) {
        ++o.calls;
        o.result = r;
    });
    Wait_Until([&] { return o.calls > 0; }, waitMs);
    return o;
}
}  // namespace

TEST(HttpGetter, SuccessfulReplyGivesTheBodyAndSendsTheRequestAsAsked)
{
    LocalHttpServer server;
    server.Answer(200, "VER. 1.109\r\n");
    QtHttpGetter getter;
    QObject context;
    const Outcome o = Fetch(getter, Request_For(server.Url("home/download/GetversionSW.asp?nomesw=CTQ417")), &context);

    ASSERT_EQ(o.calls, 1);
    EXPECT_TRUE(o.result.ok) << o.result.error.toStdString();
    EXPECT_EQ(o.result.status, 200);
    EXPECT_EQ(o.result.body, QByteArray("VER. 1.109\r\n"));
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto& req = server.Requests()[0];
    EXPECT_EQ(req.method, QByteArray("GET"));
    // The path and query string must reach the server unchanged as the request target.
    EXPECT_EQ(req.target, QByteArray("/home/download/GetversionSW.asp?nomesw=CTQ417"));
    EXPECT_EQ(req.Header("Accept"), QByteArray("text/html,*/*;q=0.8"));
    EXPECT_EQ(req.Header("User-Agent"), QByteArray("Marvane-Test/1.0"));
    // The request carries no cookies.
    EXPECT_TRUE(req.Header("Cookie").isEmpty());
}

TEST(HttpGetter, EmptySuccessfulBodyIsOk)
{
    LocalHttpServer server;
    server.Answer(200, "");
    QtHttpGetter getter;
    QObject context;
    const Outcome o = Fetch(getter, Request_For(server.Url("a")), &context);
    ASSERT_EQ(o.calls, 1);
    EXPECT_TRUE(o.result.ok);
    EXPECT_TRUE(o.result.body.isEmpty());
}

TEST(HttpGetter, NonSuccessRepliesAreFailures)
{
    struct Case {
        int status;
        QByteArray extra;
    };
    // 302 is sent with a Location header, and 204 with no body.
    for (const Case& c : {Case{404, {}}, Case{500, {}}, Case{302, "Location: http://127.0.0.1:1/x\r\n"},
                          Case{204, {}}}) {
        SCOPED_TRACE(c.status);
        LocalHttpServer server;
        server.Answer(c.status, c.status == 204 ? QByteArray() : QByteArray("VER. 9.999"), c.extra);
        QtHttpGetter getter;
        QObject context;
        const Outcome o = Fetch(getter, Request_For(server.Url("v")), &context);
        ASSERT_EQ(o.calls, 1);
        if (c.status == 204) {
            // 2xx without a body is a success with nothing in it.
            EXPECT_TRUE(o.result.ok);
            EXPECT_TRUE(o.result.body.isEmpty());
        } else {
            EXPECT_FALSE(o.result.ok);
            EXPECT_EQ(o.result.status, c.status);
        }
        // The redirect is not followed: one request only.
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

TEST(HttpGetter, BodyLongerThanTheLimitIsAFailure)
{
    LocalHttpServer server;
    QtHttpGetter getter;
    QObject context;

    // The limit is inclusive: 64 bytes under a cap of 64 succeed, 65 fail. A 1 MiB body against
    // the default 1024 fails with an empty body, not a truncated one.
    server.Answer(200, QByteArray(64, 'a'));
    Outcome atLimit = Fetch(getter, Request_For(server.Url("v"), 10000, 64), &context);
    ASSERT_EQ(atLimit.calls, 1);
    EXPECT_TRUE(atLimit.result.ok);
    EXPECT_EQ(atLimit.result.body.size(), 64);

    server.Answer(200, QByteArray(65, 'a'));
    Outcome over = Fetch(getter, Request_For(server.Url("v"), 10000, 64), &context);
    ASSERT_EQ(over.calls, 1);
    EXPECT_FALSE(over.result.ok);

    server.Answer(200, QByteArray(1 << 20, 'b'));
    Outcome huge = Fetch(getter, Request_For(server.Url("v")), &context);
    ASSERT_EQ(huge.calls, 1);
    EXPECT_FALSE(huge.result.ok);
    EXPECT_TRUE(huge.result.body.isEmpty());
}

TEST(HttpGetter, RefusedAndDroppedConnectionsAreFailures)
{
    QtHttpGetter getter;
    QObject context;
    // Closed_Local_Port gives a port with nothing listening, so the connection is refused.
    const QUrl refused(QStringLiteral("http://127.0.0.1:") + QString::number(Closed_Local_Port()) + QStringLiteral("/v"));
    const Outcome a = Fetch(getter, Request_For(refused), &context);
    ASSERT_EQ(a.calls, 1);
    EXPECT_FALSE(a.result.ok);

    LocalHttpServer server;
    server.Set_Mode(LocalHttpServer::Mode::Drop);
    const Outcome b = Fetch(getter, Request_For(server.Url("v")), &context);
    ASSERT_EQ(b.calls, 1);
    EXPECT_FALSE(b.result.ok);
}

TEST(HttpGetter, SilentOrTricklingServerEndsAtTheDeadlineWithoutBlocking)
{
    for (auto mode : {LocalHttpServer::Mode::Silent, LocalHttpServer::Mode::Trickle}) {
        SCOPED_TRACE(int(mode));
        LocalHttpServer server;
        server.Set_Mode(mode);
        QtHttpGetter getter;
        QObject context;
        Outcome o;
        QElapsedTimer clock;
        clock.start();
        // Trickle stays under the size limit for longer than the deadline.
        getter.Get(Request_For(server.Url("v"), 400, 1 << 20), &context, [&o](const HttpGetResult& r) {
            ++o.calls;
            o.result = r;
        });
        EXPECT_LT(clock.elapsed(), 300) << "Get must return long before its deadline";
        EXPECT_EQ(o.calls, 0);
        ASSERT_TRUE(Wait_Until([&] { return o.calls > 0; }, 10000));
        EXPECT_FALSE(o.result.ok);
        EXPECT_GE(clock.elapsed(), 350);
        // Exactly once, also after the aborted reply has finished.
        Wait_Until([] { return false; }, 200);
        EXPECT_EQ(o.calls, 1);
    }
}

TEST(HttpGetter, InvalidOrNonWebAddressFailsAsynchronously)
{
    QtHttpGetter getter;
    QObject context;
    // An empty URL and the ftp and file schemes are all refused. The callback still runs later
    // from the event loop, once, and not inside Get.
    for (const QString& u : {QString(), QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc/passwd")}) {
        SCOPED_TRACE(u.toStdString());
        int calls = 0;
        bool ok = true;
        getter.Get(Request_For(QUrl(u)), &context, [&](const HttpGetResult& r) {
            ++calls;
            ok = r.ok;
        });
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(Wait_Until([&] { return calls > 0; }, 5000));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ok);
    }
}

TEST(HttpGetter, DestroyedContextDropsTheRequest)
{
    LocalHttpServer server;
    server.Set_Mode(LocalHttpServer::Mode::Silent);
    QtHttpGetter getter;
    int calls = 0;
    {
        QObject context;
        // context is destroyed while the silent server holds the request open. After 600 ms, well
        // past the 300 ms deadline, the callback must still not have run.
        getter.Get(Request_For(server.Url("v"), 300), &context, [&](const HttpGetResult&) { ++calls; });
        Wait_Until([&] { return !server.Requests().empty(); }, 5000);
    }
    Wait_Until([] { return false; }, 600);
    EXPECT_EQ(calls, 0);

    // Without a context the answer still comes.
    server.Answer(200, "x");
    int plainCalls = 0;
    // A null context is accepted, and the result still arrives.
    getter.Get(Request_For(server.Url("v")), nullptr, [&](const HttpGetResult& r) {
        ++plainCalls;
        EXPECT_TRUE(r.ok);
    });
    ASSERT_TRUE(Wait_Until([&] { return plainCalls > 0; }));
}

/*
 * Tests the address parser and the echo-based reachability check, mostly against a scripted fake
 * ICMP network and once against the real loopback. Each check test builds a FakeIcmpNetwork, hands
 * its factory and the short Fast_Echo timings to a ReachabilityCheck, and waits for the single
 * callback through Run_Check. The fake's on_send hook decides, per request index, whether and
 * after how many milliseconds a reply comes. Its counters (sent, opened, open_now) show what the
 * check did with the socket. Together the cases pin the rule: two answered requests end the check
 * as reachable, and when time runs out the latest request decides.
 */
#include "FastEcho.h"
#include "support/FakeIcmp.h"
#include "update/ReachabilityCheck.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Result = ReachabilityCheck::Result;
using Request = FakeIcmpNetwork::Request;

// Holds what the one callback reported. calls counts invocations so that a missing or repeated
// report shows, and result starts at Check_Error so a callback that never fires cannot pass for
// success.
struct Outcome {
    int calls = 0;
    Result result = Result::Check_Error;
    QString detail;
    qint64 elapsedMs = 0;
};

// Starts the check and spins a nested event loop that the callback quits, with a 10 s guard timer
// so a hung check ends as a failed calls count instead of blocking the run.
Outcome Run_Check(ReachabilityCheck& check, const QString& address)
{
    Outcome out;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(check.Start(address, [&](Result r, const QString& d) {
        ++out.calls;
        out.result = r;
        out.detail = d;
        out.elapsedMs = clock.elapsed();
        loop.quit();
    }));
    // Zero calls right after Start proves the result is always delivered from the event loop, even
    // when the address is refused at once.
    EXPECT_EQ(out.calls, 0) << "the result must come from the event loop";
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // exec runs only if the callback has not fired yet, since a quit() issued before exec() does
    // not end a later exec().
    if (out.calls == 0) loop.exec();
    EXPECT_EQ(out.calls, 1);
    return out;
}

TEST(DeviceAddress, FourDecimalOctetsOnly)
{
    const struct {
        const char* text;
        const char* normalized;  // nullptr: refused
        uint32_t ipv4;
    } cases[] = {
        {"192.168.2.205", "192.168.2.205", 0xC0A802CD},
        {"0.0.0.0", "0.0.0.0", 0},
        {"255.255.255.255", "255.255.255.255", 0xFFFFFFFF},
        {" 10 . 0.0. 1 ", "10.0.0.1", 0x0A000001},
        {"010.001.000.011", "10.1.0.11", 0x0A01000B},  // decimal, never octal
        {"", nullptr, 0},
        {"...", nullptr, 0},
        {"1.2.3", nullptr, 0},
        {"1.2.3.4.5", nullptr, 0},
        {"256.1.1.1", nullptr, 0},
        {"1.2.3.-1", nullptr, 0},
        {"1.2.3.+4", nullptr, 0},
        {"0x0A.0.0.1", nullptr, 0},
        {"$A.0.0.1", nullptr, 0},
        {"1..3.4", nullptr, 0},
        {"1.2.3.4x", nullptr, 0},
        {"gateway.local.lan.x", nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto a = Parse_Device_Address(QString::fromLatin1(c.text));
        if (!c.normalized) {
            EXPECT_FALSE(a.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(a.has_value()) << c.text;
        EXPECT_EQ(a->text, QString::fromLatin1(c.normalized)) << c.text;
        EXPECT_EQ(a->ipv4, c.ipv4) << c.text;
    }
}

// Every request is answered after 1 ms, so the second answer ends the check and no third request
// is sent.
TEST(ReachabilityCheck, AnsweringDeviceIsFoundAfterTwoRequests)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    net->on_send = [](FakeIcmpNetwork& n, const Request& r) { n.Reply(r, 1); };
    ReachabilityCheck check(net->Factory(), Fast_Echo());
    const Outcome out = Run_Check(check, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(out.result, Result::Reachable);
    // Ping_Res reads 1 when reachable, 2 when not found and 0 after an address error, as the tests
    // here show.
    EXPECT_EQ(check.Ping_Res(), 1);
    ASSERT_EQ(net->sent.size(), 2u);
    EXPECT_EQ(net->sent[0].target, 0xC0A802CDu);
    // The data is the address text, filled with zeros to a 1024-byte message.
    EXPECT_EQ(net->sent[0].data.size(), 1016);
    EXPECT_TRUE(net->sent[0].data.startsWith("192.168.2.205\0"));
    EXPECT_EQ(net->open_now, 0) << "the socket is closed after the check";
}

// No on_send hook means no reply ever comes, so the check must run out its full 250 ms.
TEST(ReachabilityCheck, SilentDeviceIsNotFoundAfterTheWholeTime)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    ReachabilityCheck check(net->Factory(), Fast_Echo());
    const Outcome out = Run_Check(check, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(out.result, Result::Not_Found);
    EXPECT_EQ(check.Ping_Res(), 2);
    // More than 250 ms shows the check waits out the total time rather than stopping after a few
    // unanswered requests. With a 30 ms reply timeout that is about 8 requests, and the bounds
    // leave room for scheduling delays.
    EXPECT_GT(out.elapsedMs, 250);
    // Requests go on one after another until the time is over: about total / timeout of them.
    EXPECT_GE(net->sent.size(), 3u);
    EXPECT_LE(net->sent.size(), 10u);
}

TEST(ReachabilityCheck, LatestRequestDecides)
{
    struct Case {
        const char* name;
        std::function<bool(int index)> answers;  // which requests the device answers
        Result expected;
        // Traces: answering 0 and 2 gives two answers by the third request. Answering from 3 on
        // gives answers at 3 and 4, so five requests. A single early answer is not enough, and the
        // later silent requests leave Not_Found once time runs out.
        int requests;  // exact count, or 0 when it depends on time
    };
    const Case cases[] = {
        {"first answered, then silent", [](int i) { return i == 0; }, Result::Not_Found, 0},
        {"every other answered: two answers suffice", [](int i) { return i % 2 == 0; }, Result::Reachable, 3},
        {"silent, then answering", [](int i) { return i >= 3; }, Result::Reachable, 5},
    };
    for (const Case& c : cases) {
        auto net = std::make_shared<FakeIcmpNetwork>();
        auto answers = c.answers;
        net->on_send = [answers](FakeIcmpNetwork& n, const Request& r) {
            if (answers(r.index)) n.Reply(r, 1);
        };
        ReachabilityCheck check(net->Factory(), Fast_Echo());
        const Outcome out = Run_Check(check, QStringLiteral("10.0.0.9"));
        EXPECT_EQ(out.result, c.expected) << c.name;
        if (c.requests) {
            EXPECT_EQ(int(net->sent.size()), c.requests) << c.name;
        }
    }
}

TEST(ReachabilityCheck, LateRepliesWithAStaleSequenceDoNotCount)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    // Every reply comes after its own request has given up: it lands during the next one.
    net->on_send = [](FakeIcmpNetwork& n, const Request& r) { n.Reply(r, 40); };
    ReachabilityCheck check(net->Factory(), Fast_Echo());
    const Outcome out = Run_Check(check, QStringLiteral("10.0.0.9"));
    // The 40 ms delay exceeds the 30 ms reply timeout. A reply that counted would make the device
    // reachable, so the check must match each reply to the request now waiting.
    EXPECT_EQ(out.result, Result::Not_Found);
    EXPECT_GE(net->sent.size(), 3u);
}

// The first answer comes from another host, 10.0.0.99. The second keeps the address but sets the
// Answer's second field to 7. Neither may count as the device answering.
TEST(ReachabilityCheck, RepliesFromOthersDoNotCount)
{
    for (const FakeIcmpNetwork::Answer& answer :
         {FakeIcmpNetwork::Answer{0x0A000063, {}, {}}, FakeIcmpNetwork::Answer{{}, uint16_t(7), {}}}) {
        auto net = std::make_shared<FakeIcmpNetwork>();
        net->on_send = [answer](FakeIcmpNetwork& n, const Request& r) { n.Reply(r, 1, answer); };
        ReachabilityCheck check(net->Factory(), Fast_Echo());
        EXPECT_EQ(Run_Check(check, QStringLiteral("10.0.0.9")).result, Result::Not_Found);
    }
}

// Refused addresses must fail before any socket is opened or any request sent, yet still report
// through the event loop.
TEST(ReachabilityCheck, UnparsableAddressSendsNothing)
{
    for (const char* text : {"", "192.168.2.", "192.168.2.256", "192.168.2.2.1", "a.b.c.d"}) {
        auto net = std::make_shared<FakeIcmpNetwork>();
        ReachabilityCheck check(net->Factory(), Fast_Echo());
        const Outcome out = Run_Check(check, QString::fromLatin1(text));
        EXPECT_EQ(out.result, Result::Check_Error) << text;
        EXPECT_EQ(net->opened, 0) << text;
        EXPECT_TRUE(net->sent.empty()) << text;
        EXPECT_EQ(check.Ping_Res(), 0) << text;
    }
}

TEST(ReachabilityCheck, SendFailureChoosesTheMessageByTheLatestReply)
{
    // Refused at once: an address error. After an unanswered request: the device is not found.
    auto net = std::make_shared<FakeIcmpNetwork>();
    net->send_error = QStringLiteral("Network is unreachable");
    ReachabilityCheck check(net->Factory(), Fast_Echo());
    Outcome out = Run_Check(check, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(out.result, Result::Check_Error);
    EXPECT_EQ(out.detail, QStringLiteral("Network is unreachable"));

    auto net2 = std::make_shared<FakeIcmpNetwork>();
    // The first request goes out and only then does sending start to fail, so the failure follows
    // an unanswered request. That is reported as Not_Found, after exactly one request.
    net2->on_send = [](FakeIcmpNetwork& n, const Request&) { n.send_error = QStringLiteral("No route to host"); };
    ReachabilityCheck check2(net2->Factory(), Fast_Echo());
    out = Run_Check(check2, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(out.result, Result::Not_Found);
    EXPECT_EQ(net2->sent.size(), 1u);
}

// A socket that cannot be opened gives its own result, and the fake's error text is passed on
// unchanged as the detail.
TEST(ReachabilityCheck, NoSocketIsToldWithItsReason)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    net->open_error = QStringLiteral("ICMP datagram socket: Permission denied; raw ICMP socket: Operation not permitted");
    ReachabilityCheck check(net->Factory(), Fast_Echo());
    const Outcome out = Run_Check(check, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(out.result, Result::Echo_Unavailable);
    EXPECT_EQ(out.detail, net->open_error);
}

// A second Start is refused while one runs. Cancel closes the socket at once and drops the
// callback, so 100 ms of event loop, longer than a reply timeout, brings no late report.
TEST(ReachabilityCheck, OneCheckAtATimeAndCancelStopsIt)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    ReachabilityCheck check(net->Factory(), Fast_Echo());
    int calls = 0;
    ASSERT_TRUE(check.Start(QStringLiteral("10.0.0.9"), [&](Result, const QString&) { ++calls; }));
    EXPECT_TRUE(check.Running());
    EXPECT_FALSE(check.Start(QStringLiteral("10.0.0.8"), [&](Result, const QString&) { ++calls; }));
    check.Cancel();
    EXPECT_FALSE(check.Running());
    EXPECT_EQ(net->open_now, 0);
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(calls, 0);
    // Cancel came before any event loop ran, so this one request was sent by Start itself.
    EXPECT_EQ(net->sent.size(), 1u);
}

// The default constructor uses the real socket and timings. The test is skipped where the system
// allows no ICMP socket, and loopback should answer both requests well within 2 s.
TEST(ReachabilityCheck, LoopbackIsReachableForReal)
{
    QString error;
    if (!Open_Icmp_Transport(&error)) GTEST_SKIP() << "no ICMP socket can be opened here: " << error.toStdString();
    ReachabilityCheck check;  // the real socket and the real figures
    const Outcome out = Run_Check(check, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(out.result, Result::Reachable) << out.detail.toStdString();
    EXPECT_EQ(check.Requests_Sent(), 2);
    EXPECT_LT(out.elapsedMs, 2000);
}

}  // namespace

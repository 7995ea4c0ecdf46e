/*
 * Exercises the ICMP echo code at two levels. Build_Echo_Request and Parse_Icmp_Packet are checked
 * on hand-built bytes. IcmpEcho is driven through a real socket when one can be opened, and
 * otherwise through FakeIcmpNetwork, whose on_send hook decides how and when each request is
 * answered. Run_Echo is the common path for the IcmpEcho tests: it sends one request, then serves
 * a local event loop until the outcome callback fires. This checks that the outcome is never
 * reported from inside Send_Request and that it is reported exactly once.
 */
#include "support/FakeIcmp.h"
#include "platform/IcmpEcho.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each int is cut to a char, so only values 0 to 255 keep their meaning.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kTarget = 0xC0A802CD;  // 192.168.2.205

// calls counts reports so that tests can require exactly one; outcome and error hold the last
// report.
struct EchoRun {
    int calls = 0;
    IcmpEcho::Outcome outcome = IcmpEcho::Outcome::Send_Failed;
    QString error;
};

// Sends one request and serves the event loop until it is answered (or a safety limit).
EchoRun Run_Echo(IcmpEcho& echo, uint32_t target, const QByteArray& data, int timeoutMs)
{
    EchoRun run;
    QEventLoop loop;
    echo.Send_Request(target, data, timeoutMs, [&](IcmpEcho::Outcome o, const QString& e) {
        ++run.calls;
        run.outcome = o;
        run.error = e;
        loop.quit();
    });
    EXPECT_EQ(run.calls, 0) << "the outcome must not be reported from within Send_Request";
    // The safety limit ends the loop 5 s after the request's own timeout if no outcome ever comes,
    // so a missing report fails the test instead of hanging it.
    QTimer::singleShot(timeoutMs + 5000, &loop, &QEventLoop::quit);
    // exec is entered only while nothing has been reported yet, since a quit made before exec
    // would not end the loop and the run would wait for the safety timer.
    if (run.calls == 0) loop.exec();
    return run;
}

TEST(IcmpPacket, EchoRequestBytesWithChecksum)
{
    // Words 0800 1234 0001 6162 6364 sum to DEFB; the checksum is its complement 2104.
    EXPECT_EQ(Build_Echo_Request(0x1234, 0x0001, "abcd"),
              Bytes({0x08, 0x00, 0x21, 0x04, 0x12, 0x34, 0x00, 0x01, 'a', 'b', 'c', 'd'}));
    // An odd length pads the last byte with zero: 0800 FFFF FFFE 4100 sum to 248FD, folded
    // 48FF, so B700.
    EXPECT_EQ(Build_Echo_Request(0xFFFF, 0xFFFE, "A"),
              Bytes({0x08, 0x00, 0xB7, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 'A'}));
}

TEST(IcmpPacket, ParsesRepliesWithAndWithoutIpHeader)
{
    // Echo reply: type 0, id 0x1234, seq 7, data "hi"; words 0000 1234 0007 6869 -> 7AA4, so 855B.
    const QByteArray icmp = Bytes({0x00, 0x00, 0x85, 0x5B, 0x12, 0x34, 0x00, 0x07, 'h', 'i'});
    // ip20 and ip24 are 20 and 24 bytes long, counted from their lists, so the parser has to skip
    // the header by the length it declares, not by a fixed 20.
    QByteArray ip20 = Bytes({0x45, 0, 0, 30, 0, 0, 0, 0, 64, 1, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1});
    QByteArray ip24 = Bytes({0x46, 0, 0, 34, 0, 0, 0, 0, 64, 1, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1, 1, 1, 1, 0});

    for (const auto& [packet, withIp] : {std::pair{icmp, false}, std::pair{ip20 + icmp, true},
                                         std::pair{ip24 + icmp, true}}) {
        // The source address is passed in separately and comes back as m->source. withIp tells the
        // parser whether an IP header comes before the ICMP bytes.
        const auto m = Parse_Icmp_Packet(packet, kLoopback, withIp);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->type, kIcmp_Echo_Reply);
        EXPECT_EQ(m->identifier, 0x1234);
        EXPECT_EQ(m->sequence, 7);
        EXPECT_EQ(m->source, kLoopback);
        EXPECT_EQ(m->data, QByteArray("hi"));
    }
}

TEST(IcmpPacket, RejectsDamagedPackets)
{
    const QByteArray icmp = Bytes({0x00, 0x00, 0x85, 0x5B, 0x12, 0x34, 0x00, 0x07, 'h', 'i'});
    QByteArray corrupt = icmp;
    // Changing the last data byte leaves the checksum 855B stale, so the packet must fail its
    // check.
    corrupt[9] = 'j';
    const QByteArray ipv6ish = Bytes({0x65, 0, 0, 30, 0, 0, 0, 0, 64, 1, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1}) + icmp;
    const QByteArray headerOnly = Bytes({0x45, 0, 0, 20, 0, 0, 0, 0, 64, 1, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1});
    EXPECT_FALSE(Parse_Icmp_Packet(corrupt, kLoopback, false));
    // Seven bytes are one short of the 8-byte ICMP header.
    EXPECT_FALSE(Parse_Icmp_Packet(icmp.left(7), kLoopback, false));
    EXPECT_FALSE(Parse_Icmp_Packet(ipv6ish, kLoopback, true));
    EXPECT_FALSE(Parse_Icmp_Packet(headerOnly, kLoopback, true));
    EXPECT_FALSE(Parse_Icmp_Packet(QByteArray(), kLoopback, true));
}

TEST(IcmpEcho, LoopbackAnswersForReal)
{
    QString error;
    // Opening a raw or datagram ICMP socket can be refused by the system, so the test is skipped
    // rather than failed then.
    std::unique_ptr<IcmpTransport> transport = Open_Icmp_Transport(&error);
    if (!transport) GTEST_SKIP() << "no ICMP socket can be opened here: " << error.toStdString();
    IcmpEcho echo(std::move(transport));
    const QByteArray data = QByteArray("127.0.0.1").leftJustified(1016, '\0');
    // Two rounds on one IcmpEcho show that a second request is also answered after the first
    // completed.
    for (int i = 0; i < 2; ++i) {
        const EchoRun run = Run_Echo(echo, kLoopback, data, 2000);
        EXPECT_EQ(run.calls, 1);
        EXPECT_EQ(run.outcome, IcmpEcho::Outcome::Answered) << run.error.toStdString();
    }
}

TEST(IcmpEcho, CountsOnlyTheReplyFromTheTargetWithOurIdentifierAndSequence)
{
    struct Case {
        const char* name;
        FakeIcmpNetwork::Answer answer;
        IcmpEcho::Outcome expected;
    };
    // Each case sets one field of the answer and leaves the others empty. Only the reply that
    // differs in nothing counts as Answered; every other one is ignored until the 60 ms timeout.
    const Case cases[] = {
        {"matching reply", {}, IcmpEcho::Outcome::Answered},
        {"other host", {kTarget + 1, {}, {}}, IcmpEcho::Outcome::Timed_Out},
        {"other identifier", {{}, uint16_t(0x4243), {}}, IcmpEcho::Outcome::Timed_Out},
        {"earlier sequence", {{}, {}, uint16_t(0)}, IcmpEcho::Outcome::Timed_Out},
        {"our own request seen on a raw socket", {{}, {}, {}, kIcmp_Echo_Request}, IcmpEcho::Outcome::Timed_Out},
    };
    for (const Case& c : cases) {
        auto net = std::make_shared<FakeIcmpNetwork>();
        const FakeIcmpNetwork::Answer answer = c.answer;
        net->on_send = [answer](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request& r) {
            FakeIcmpNetwork::Answer a = answer;
            // The placeholder 0 is replaced by the request's sequence minus one, with uint16_t
            // wraparound: a request with sequence 0 gets 65535.
            if (a.sequence) a.sequence = uint16_t(r.sequence - 1);  // "earlier": the previous request's
            // Replying after 2 ms, well inside the 60 ms timeout, makes Timed_Out mean the reply
            // was ignored, not that it came late.
            n.Reply(r, 2, a);
        };
        IcmpEcho echo(net->Factory()(nullptr));
        const EchoRun run = Run_Echo(echo, kTarget, "x", 60);
        EXPECT_EQ(run.calls, 1) << c.name;
        EXPECT_EQ(run.outcome, c.expected) << c.name;
    }
}

TEST(IcmpEcho, LateReplyToTheEarlierRequestDoesNotAnswerTheNextOne)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    // Every reply comes 60 ms after its request: after that request gave up at 40 ms.
    net->on_send = [](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request& r) { n.Reply(r, 60); };
    IcmpEcho echo(net->Factory()(nullptr));
    // The first reply arrives at about 60 ms, which falls inside the second request's 40 ms
    // window. It must not count there, because the two requests carry different sequences.
    EXPECT_EQ(Run_Echo(echo, kTarget, "x", 40).outcome, IcmpEcho::Outcome::Timed_Out);
    EXPECT_EQ(Run_Echo(echo, kTarget, "x", 40).outcome, IcmpEcho::Outcome::Timed_Out);
    ASSERT_EQ(net->sent.size(), 2u);
    EXPECT_NE(net->sent[0].sequence, net->sent[1].sequence);
}

TEST(IcmpEcho, SendFailureIsReportedLaterWithItsReason)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    net->send_error = QStringLiteral("Network is unreachable");
    IcmpEcho echo(net->Factory()(nullptr));
    // The send error must come back through the callback, later, with its text unchanged.
    const EchoRun run = Run_Echo(echo, kTarget, "x", 50);
    EXPECT_EQ(run.calls, 1);
    EXPECT_EQ(run.outcome, IcmpEcho::Outcome::Send_Failed);
    EXPECT_EQ(run.error, QStringLiteral("Network is unreachable"));
}

TEST(IcmpEcho, CancelledRequestNeverReports)
{
    auto net = std::make_shared<FakeIcmpNetwork>();
    // Without Cancel, the 5 ms reply would report Answered well before the loop below ends.
    net->on_send = [](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request& r) { n.Reply(r, 5); };
    IcmpEcho echo(net->Factory()(nullptr));
    int calls = 0;
    echo.Send_Request(kTarget, "x", 50, [&](IcmpEcho::Outcome, const QString&) { ++calls; });
    echo.Cancel();
    EXPECT_FALSE(echo.Pending());
    QEventLoop loop;
    // 100 ms outlasts both the 5 ms reply and the 50 ms timeout, so neither can report once
    // cancelled.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(calls, 0);
}

}  // namespace

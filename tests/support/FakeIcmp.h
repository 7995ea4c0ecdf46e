#pragma once
#include "platform/IcmpEcho.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A scripted stand-in for the ICMP socket. The test keeps the network (shared with every
// transport it hands out) and decides in on_send how each request is answered:
//
//   auto net = std::make_shared<FakeIcmpNetwork>();
//   net->on_send = [](FakeIcmpNetwork& n, const FakeIcmpNetwork::Request& r) { n.Reply(r, 5); };
//   ReachabilityCheck check(net->Factory());
class FakeIcmpNetwork : public std::enable_shared_from_this<FakeIcmpNetwork> {
public:
    struct Request {
        uint32_t target;
        uint16_t sequence;
        QByteArray data;
        int index;  // 0 for the first request sent over this network
    };
    // A reply to deliver; fields left empty copy the request's (source = its target).
    struct Answer {
        std::optional<uint32_t> source;
        std::optional<uint16_t> identifier;
        std::optional<uint16_t> sequence;
        uint8_t type = kIcmp_Echo_Reply;
    };

    uint16_t identifier = 0x4242;
    QString open_error;   // when set, the factory fails with it
    QString send_error;   // when set, every send fails with it
    std::function<void(FakeIcmpNetwork&, const Request&)> on_send;

    std::vector<Request> sent;
    int opened = 0;       // transports handed out
    int open_now = 0;     // transports not yet destroyed

    // Delivers an answer to the request after delayMs, to whatever transport is open then.
    void Reply(const Request& request, int delayMs, const Answer& answer);
    void Reply(const Request& request, int delayMs);

    // The factory to hand to the code under test.
    std::function<std::unique_ptr<IcmpTransport>(QString*)> Factory();

private:
    friend class FakeIcmpTransport;
    class FakeIcmpTransport* live_ = nullptr;
};

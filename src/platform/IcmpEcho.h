#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// An ICMP message as it came in, reduced to what the echo needs.
struct IcmpMessage {
    uint32_t source = 0;  // IPv4 address, host order
    uint8_t type = 0;
    uint8_t code = 0;
    uint16_t identifier = 0;
    uint16_t sequence = 0;
    QByteArray data;  // after the 8-byte header
};

inline constexpr uint8_t kIcmp_Echo_Reply = 0;
inline constexpr uint8_t kIcmp_Echo_Request = 8;

// The Internet checksum (ones' complement sum of 16-bit words) over a buffer.
uint16_t Icmp_Checksum(const QByteArray& bytes);
// An echo request: header with the checksum filled in, then data.
QByteArray Build_Echo_Request(uint16_t identifier, uint16_t sequence, const QByteArray& data);
// Reads one received packet: an ICMP message, after an IPv4 header when withIpHeader (raw
// sockets deliver one). Empty for anything short, malformed or with a wrong checksum.
std::optional<IcmpMessage> Parse_Icmp_Packet(const QByteArray& packet, uint32_t source, bool withIpHeader);

// Where echo requests go out and messages come in. The real one is a socket; tests use a fake.
class IcmpTransport {
public:
    using Receiver = std::function<void(const IcmpMessage&)>;
    virtual ~IcmpTransport() = default;

    // The identifier that our requests carry (a datagram socket gets it from the kernel).
    virtual uint16_t Identifier() const = 0;
    // Sends one echo request. False with the reason when it could not be sent.
    virtual bool Send(uint32_t target, uint16_t sequence, const QByteArray& data, QString* error) = 0;
    // Called from the event loop with every message that arrives.
    void Set_Receiver(Receiver receiver) { receiver_ = std::move(receiver); }

protected:
    void Deliver(const IcmpMessage& message) const
    {
        if (receiver_) receiver_(message);
    }

private:
    Receiver receiver_;
};

// Opens an ICMP socket on this computer: an unprivileged datagram socket first, a raw socket
// when that is not allowed. Null with both reasons when neither can be opened.
std::unique_ptr<IcmpTransport> Open_Icmp_Transport(QString* error);

// One echo request at a time over a transport, driven by the event loop. Only an echo reply
// from the target with our identifier and the current request's sequence number answers it;
// anything else (other hosts, other programs' pings, a late reply to an earlier request) is
// ignored.
class IcmpEcho : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Answered, Timed_Out, Send_Failed };
    using Done = std::function<void(Outcome, const QString& error)>;

    explicit IcmpEcho(std::unique_ptr<IcmpTransport> transport, QObject* parent = nullptr);
    ~IcmpEcho() override;

    // Sends one request to target (IPv4, host order) with data and waits up to timeoutMs.
    // done runs once, later, from the event loop (never from within this call). A request
    // still pending is abandoned first.
    void Send_Request(uint32_t target, const QByteArray& data, int timeoutMs, Done done);
    // Abandons the pending request; its done never runs.
    void Cancel();
    bool Pending() const { return bool(done_); }
    // Sequence number of the latest request.
    uint16_t Sequence() const { return sequence_; }
    IcmpTransport& Transport() { return *transport_; }

private:
    void Received(const IcmpMessage& message);
    void Finish(Outcome outcome, const QString& error);

    std::unique_ptr<IcmpTransport> transport_;
    QTimer timeout_;
    Done done_;
    uint32_t target_ = 0;
    uint16_t sequence_;
    quint64 generation_ = 0;  // a queued outcome of an abandoned request is dropped
};

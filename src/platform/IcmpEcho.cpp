/*
 * Builds, checksums and parses ICMP echo packets, and sends one echo request at a time through a
 * socket transport. Open_Icmp_Transport tries an unprivileged datagram socket first, then a raw
 * one. Each readable event makes the transport parse every waiting packet and pass it to
 * IcmpEcho::Received. Received accepts only the reply that matches the pending target, identifier
 * and sequence. Finish reports the outcome once, from a later turn of the event loop. Cancel, and
 * every new Send_Request, bump a generation counter so that a report already queued is dropped.
 */
#include "platform/IcmpEcho.h"

#include <QRandomGenerator>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Adds the bytes as big-endian 16-bit words, pads an odd last byte with a zero low byte, folds the
// carries back in and complements the sum. For example, 08 00 00 00 12 34 00 01 sums to 0x1A35 and
// gives 0xE5CA.
uint16_t Icmp_Checksum(const QByteArray& bytes)
{
    uint32_t sum = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i + 1 < n; i += 2) sum += uint32_t(p[i]) << 8 | p[i + 1];
    if (n % 2) sum += uint32_t(p[n - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

QByteArray Build_Echo_Request(uint16_t identifier, uint16_t sequence, const QByteArray& data)
{
    // The eight zeroed header bytes leave the code at 0 and the checksum field at 0 while the sum
    // is computed.
    QByteArray packet(8, '\0');
    packet[0] = char(kIcmp_Echo_Request);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    packet += data;
    // The checksum is computed with its own field still zero, then written big-endian into bytes 2
    // and 3.
    const uint16_t sum = Icmp_Checksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xFF);
    return packet;
}

// The low nibble of the first IP byte counts the header in 4-byte words, so 0x45 means version 4
// and 20 bytes to skip.
std::optional<IcmpMessage> Parse_Icmp_Packet(const QByteArray& packet, uint32_t source, bool withIpHeader)
{
    qsizetype offset = 0;
    if (withIpHeader) {
        if (packet.size() < 20) return std::nullopt;
        const auto first = uint8_t(packet[0]);
        const int headerLength = (first & 0x0F) * 4;
        if ((first >> 4) != 4 || headerLength < 20 || packet.size() < headerLength) return std::nullopt;
        offset = headerLength;
    }
    const QByteArray icmp = packet.mid(offset);
    // The checksum over a valid message, including its own field, comes out as 0. Anything shorter
    // than the 8-byte header is refused.
    if (icmp.size() < 8 || Icmp_Checksum(icmp) != 0) return std::nullopt;
    IcmpMessage m;
    m.source = source;
    m.type = uint8_t(icmp[0]);
    m.code = uint8_t(icmp[1]);
    m.identifier = uint16_t(uint8_t(icmp[4]) << 8 | uint8_t(icmp[5]));
    m.sequence = uint16_t(uint8_t(icmp[6]) << 8 | uint8_t(icmp[7]));
    // Whatever follows the 8-byte header is the echo data.
    m.data = icmp.mid(8);
    return m;
}

namespace {

QString Errno_Text(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// An ICMP socket of this computer, read whenever the event loop sees data on it.
class SocketIcmpTransport : public IcmpTransport {
public:
    // The notifier calls Read_All whenever the socket has data to read.
    SocketIcmpTransport(int fd, bool raw, uint16_t identifier) : fd_(fd), raw_(raw), identifier_(identifier)
    {
        notifier_ = std::make_unique<QSocketNotifier>(qintptr(fd_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Read_All(); });
    }
    ~SocketIcmpTransport() override
    {
        // The notifier is destroyed before the descriptor it watches is closed.
        notifier_.reset();
        ::close(fd_);
    }

    uint16_t Identifier() const override { return identifier_; }

    bool Send(uint32_t target, uint16_t sequence, const QByteArray& data, QString* error) override
    {
        // A datagram socket puts its own identifier and checksum in; a raw one sends as given.
        const QByteArray packet = Build_Echo_Request(identifier_, sequence, data);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(target);
        const ssize_t sent = ::sendto(fd_, packet.constData(), size_t(packet.size()), 0,
                                      reinterpret_cast<const sockaddr*>(&to), sizeof to);
        // A partial send counts as a failure. errno gives the reason only when sendto returned -1.
        if (sent != ssize_t(packet.size())) {
            if (error) *error = sent < 0 ? Errno_Text(errno) : QStringLiteral("short send");
            return false;
        }
        return true;
    }

private:
    void Read_All()
    {
        // 64 KiB is large enough for any IPv4 datagram.
        QByteArray buffer(65536, '\0');
        // The socket is non-blocking, so the loop drains every waiting packet and stops when
        // recvfrom fails.
        for (;;) {
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer.data(), size_t(buffer.size()), 0,
                                         reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < 0) return;  // EAGAIN: read everything there was; other errors: nothing to read
            // raw_ makes the parser skip the IPv4 header in front of the ICMP message. Packets
            // that fail to parse are dropped.
            const auto message = Parse_Icmp_Packet(buffer.left(n), ntohl(from.sin_addr.s_addr), raw_);
            if (message) Deliver(*message);
        }
    }

    int fd_;
    bool raw_;
    uint16_t identifier_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<IcmpTransport> Open_Icmp_Transport(QString* error)
{
    // Unprivileged ping socket: the kernel picks the identifier (the socket's "port") and
    // delivers only the replies that carry it.
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    QString datagramError;
    if (fd >= 0) {
        // Binding to port 0 lets the kernel choose, and getsockname then reads the chosen port
        // back as the identifier.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        socklen_t length = sizeof local;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
            return std::make_unique<SocketIcmpTransport>(fd, false, ntohs(local.sin_port));
        datagramError = Errno_Text(errno);
        ::close(fd);
    } else {
        datagramError = Errno_Text(errno);
    }
    fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0)
        return std::make_unique<SocketIcmpTransport>(fd, true, uint16_t(QRandomGenerator::global()->generate()));
    const QString rawError = Errno_Text(errno);
    // The error text gives the reasons for both attempts.
    if (error)
        *error = QStringLiteral("ICMP datagram socket: %1; raw ICMP socket: %2").arg(datagramError, rawError);
    return nullptr;
}

// The sequence starts from a random value.
IcmpEcho::IcmpEcho(std::unique_ptr<IcmpTransport> transport, QObject* parent)
    : QObject(parent), transport_(std::move(transport)),
      sequence_(uint16_t(QRandomGenerator::global()->generate()))
{
    timeout_.setSingleShot(true);
    timeout_.setTimerType(Qt::PreciseTimer);  // the echo's time-out is a promised duration
    // When the time-out fires with no matching reply, the request ends as Timed_Out.
    connect(&timeout_, &QTimer::timeout, this, [this] { Finish(Outcome::Timed_Out, {}); });
    transport_->Set_Receiver([this](const IcmpMessage& m) { Received(m); });
}

// The transport is given an empty receiver, so it no longer calls into this object.
IcmpEcho::~IcmpEcho() { transport_->Set_Receiver({}); }

// Any earlier request is cancelled first, so its done never runs. The new sequence number also
// makes a late reply to that request fail to match.
void IcmpEcho::Send_Request(uint32_t target, const QByteArray& data, int timeoutMs, Done done)
{
    Cancel();
    target_ = target;
    ++sequence_;
    done_ = std::move(done);
    QString error;
    // A send failure also goes through Finish, so it is reported asynchronously like every other
    // outcome.
    if (!transport_->Send(target, sequence_, data, &error)) {
        Finish(Outcome::Send_Failed, error);
        return;
    }
    // A negative time-out is clamped to 0.
    timeout_.start(std::max(0, timeoutMs));
}

void IcmpEcho::Cancel()
{
    // Bumping the generation makes any report already queued by Finish drop itself.
    ++generation_;
    timeout_.stop();
    done_ = {};
}

void IcmpEcho::Received(const IcmpMessage& m)
{
    // With no request pending, every packet is ignored.
    if (!done_) return;
    if (m.type != kIcmp_Echo_Reply || m.code != 0 || m.source != target_ ||
        m.identifier != transport_->Identifier() || m.sequence != sequence_)
        return;
    Finish(Outcome::Answered, {});
}

void IcmpEcho::Finish(Outcome outcome, const QString& error)
{
    timeout_.stop();
    // Only the first of a reply and the time-out finds done still set.
    Done done = std::move(done_);
    done_ = {};
    if (!done) return;
    // From its own turn of the event loop: done may start the next request or destroy us.
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation, done = std::move(done), outcome, error] {
        // A Cancel or a new Send_Request made after the report was queued drops it.
        if (generation != generation_) return;
        // The callback is called through a local copy, so it stays alive even if it destroys this
        // object or starts the next request.
        Done call = done;
        call(outcome, error);
    });
}

/*
 * Turns the dotted address text into a number and a rewritten text, then sends ICMP echo requests
 * one at a time through IcmpEcho, with a single-shot pause timer between them, until enough
 * replies have come or the total time is over. Every outcome goes through Finish, which drops the
 * socket and calls done once. Failures found in Start are posted through a zero-time timer, so
 * done never runs inside Start. A generation counter, raised by Start and Cancel, keeps a posted
 * finish of an earlier check from ending a later one.
 */
#include "update/ReachabilityCheck.h"

#include "common/Parsers.h"

std::optional<DeviceAddress> Parse_Device_Address(const QString& dotted)
{
    QString parts[4];
    if (!Split_IP_Address(dotted, parts[0], parts[1], parts[2], parts[3])) return std::nullopt;
    DeviceAddress address;
    QStringList texts;
    for (const QString& part : parts) {
        // Decimal digits 0..255 (Split_IP_Address checked them): "010" is ten, never octal.
        const uint32_t octet = part.toUInt();
        address.ipv4 = address.ipv4 << 8 | octet;
        texts << QString::number(octet);
    }
    address.text = texts.join(QLatin1Char('.'));
    return address;
}

ReachabilityCheck::ReachabilityCheck(IcmpTransportFactory factory, EchoTiming timing, QObject* parent)
    : QObject(parent), factory_(std::move(factory)), timing_(timing)
{
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, [this] { Send_Next(); });
}

ReachabilityCheck::~ReachabilityCheck() = default;

bool ReachabilityCheck::Start(const QString& addressText, Done done)
{
    if (Running()) return false;
    ++generation_;
    done_ = std::move(done);
    ping_res_ = 0;
    answered_ = 0;
    requests_ = 0;
    address_ = {};
    const quint64 generation = generation_;
    auto finish_later = [this, generation](Result result, const QString& detail) {
        QTimer::singleShot(0, this, [this, generation, result, detail] {
            if (generation == generation_) Finish(result, detail);
        });
    };

    const std::optional<DeviceAddress> address = Parse_Device_Address(addressText);
    if (!address) {
        // True although the check failed: done reports Check_Error from the event loop. Until then
        // Running() stays true, because done_ is already set.
        finish_later(Result::Check_Error, QString());
        return true;
    }
    address_ = *address;
    QString error;
    std::unique_ptr<IcmpTransport> transport = factory_ ? factory_(&error) : nullptr;
    if (!transport) {
        finish_later(Result::Echo_Unavailable, error);
        return true;
    }
    echo_ = std::make_unique<IcmpEcho>(std::move(transport));
    // The data is the address text, filled up to the packet size.
    data_ = address_.text.toLatin1();
    // The packet size less the 8-byte header. With 1024 that leaves 1016 data bytes: the address
    // text and then zero bytes. A size of 8 or less leaves no data.
    const int dataSize = std::max(0, timing_.packetSize - 8);
    data_ = data_.left(dataSize).leftJustified(dataSize, '\0');
    // The total time counts from here, just before the first request.
    clock_.start();
    Send_Next();
    return true;
}

void ReachabilityCheck::Cancel()
{
    ++generation_;
    pause_.stop();
    echo_.reset();
    done_ = {};
}

void ReachabilityCheck::Send_Next()
{
    ++requests_;
    echo_->Send_Request(address_.ipv4, data_, timing_.replyTimeoutMs,
                        [this](IcmpEcho::Outcome outcome, const QString& error) { Reply_Or_Timeout(outcome, error); });
}

void ReachabilityCheck::Reply_Or_Timeout(IcmpEcho::Outcome outcome, const QString& error)
{
    switch (outcome) {
    case IcmpEcho::Outcome::Send_Failed:
        // The outcome of the latest reply still tells which message fits.
        Finish(ping_res_ == 2 ? Result::Not_Found : Result::Check_Error, error);
        return;
    case IcmpEcho::Outcome::Answered:
        ping_res_ = 1;
        ++answered_;
        break;
    case IcmpEcho::Outcome::Timed_Out:
        ping_res_ = 2;
        break;
    }
    // With the defaults, a second answer ends the check as Reachable, and the answers need not
    // follow one another. Past 5000 ms a last request that timed out gives Not_Found, even after
    // an earlier answer.
    if (answered_ >= timing_.answersNeeded || clock_.elapsed() > timing_.totalMs) {
        // Only the latest request decides.
        Finish(ping_res_ == 1 ? Result::Reachable : Result::Not_Found, QString());
        return;
    }
    pause_.start(timing_.pauseMs);
}

void ReachabilityCheck::Finish(Result result, const QString& detail)
{
    pause_.stop();
    echo_.reset();  // closes the socket
    // done_ is cleared before the call, so Running() is already false inside done and done may
    // start a new check.
    Done done = std::move(done_);
    done_ = {};
    if (done) done(result, detail);  // may destroy this check: nothing after it
}

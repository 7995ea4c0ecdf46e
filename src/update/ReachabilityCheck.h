#pragma once
#include "platform/IcmpEcho.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

// The figures of the check: request size, how long one request waits for its reply, how long
// the check goes on sending, how many replies suffice, the pause between two requests.
struct EchoTiming {
    int packetSize = 1024;  // the ICMP message: 8-byte header and the data
    int replyTimeoutMs = 400;
    int totalMs = 5000;
    int answersNeeded = 2;
    int pauseMs = 10;
};

// A device address: four decimal octets 0..255 (blanks around each allowed), as the number and
// as the text that goes everywhere else (the job file, the remembered address), written without
// blanks or leading zeros so that every reader takes the same address.
struct DeviceAddress {
    uint32_t ipv4 = 0;  // host order
    QString text;
};
std::optional<DeviceAddress> Parse_Device_Address(const QString& dotted);

using IcmpTransportFactory = std::function<std::unique_ptr<IcmpTransport>(QString* error)>;

// Whether the device answers ICMP echo. Requests go out one after another, each waiting for its
// own reply, until enough have been answered or the time since the first request is over; the
// device counts as reachable when the latest request was answered.
class ReachabilityCheck : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Reachable,
        Not_Found,         // the latest request went unanswered
        Check_Error,       // the address is no address, or a request could not be sent
        Echo_Unavailable,  // no ICMP socket on this computer (detail: why)
    };
    using Done = std::function<void(Result, const QString& detail)>;

    explicit ReachabilityCheck(IcmpTransportFactory factory = Open_Icmp_Transport, EchoTiming timing = {},
                               QObject* parent = nullptr);
    ~ReachabilityCheck() override;

    // Starts checking the address text (the four boxes joined by "."). done runs once, later,
    // from the event loop. False, and nothing starts, while a check is running.
    bool Start(const QString& addressText, Done done);
    // Stops the running check; its done never runs.
    void Cancel();
    bool Running() const { return bool(done_); }

    // The outcome of the latest request: 0 none yet, 1 answered, 2 not answered.
    int Ping_Res() const { return ping_res_; }
    int Requests_Sent() const { return requests_; }
    // The address captured when the check started.
    const DeviceAddress& Address() const { return address_; }

private:
    void Send_Next();
    void Reply_Or_Timeout(IcmpEcho::Outcome outcome, const QString& error);
    void Finish(Result result, const QString& detail);

    IcmpTransportFactory factory_;
    EchoTiming timing_;
    std::unique_ptr<IcmpEcho> echo_;
    QTimer pause_;
    QElapsedTimer clock_;
    Done done_;
    DeviceAddress address_;
    QByteArray data_;
    int ping_res_ = 0;
    int answered_ = 0;
    int requests_ = 0;
    quint64 generation_ = 0;
};

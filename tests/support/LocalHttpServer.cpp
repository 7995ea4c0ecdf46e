/*
 * A test HTTP server listens on a free loopback port and passes each new connection to Serve.
 * Serve buffers bytes until the blank line that ends the header, then parses the request line and
 * headers into a Request and records it. It then responds in whatever mode_ holds at that moment.
 * Answer stores the reply and switches back to answer mode. The helpers Closed_Local_Port and
 * Wait_Until serve the same tests.
 */
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

QByteArray LocalHttpServer::Request::Header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system choose a free port, which Port() then reports.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "test server cannot listen: " << server_.errorString().toStdString();
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) Serve(s);
    });
}

LocalHttpServer::~LocalHttpServer() = default;

void LocalHttpServer::Answer(int status, const QByteArray& body, const QByteArray& extraHeaders)
{
    mode_ = Mode::Answer;
    status_ = status;
    body_ = body;
    extraHeaders_ = extraHeaders;
}

QString LocalHttpServer::Base() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(Port()) + QLatin1Char('/');
}

QUrl LocalHttpServer::Url(const QString& relative) const
{
    return QUrl(Base() + relative);
}

void LocalHttpServer::Serve(QTcpSocket* socket)
{
    // Parenting to the server means sockets still open are deleted with it.
    socket->setParent(this);
    // Owned by the connection below, so it goes with the socket.
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        // The check is taken before appending, so parsing runs only on the read that first
        // completes the header, and later bytes are ignored.
        const bool headerWasComplete = received->contains("\r\n\r\n");
        received->append(socket->readAll());
        if (headerWasComplete || !received->contains("\r\n\r\n")) return;

        Request r;
        // Lines are split on '\n', and trimming drops the '\r'. For "GET /a?b HTTP/1.1", method is
        // GET and target is /a?b.
        const QList<QByteArray> lines = received->left(received->indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or starting with one, are skipped.
            if (colon > 0) r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        requests_.push_back(r);

        switch (mode_) {
        case Mode::Answer: {
            QByteArray out = "HTTP/1.1 " + QByteArray::number(status_) + " Test\r\n";
            out += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body_.size()) + "\r\n";
            // extraHeaders_ goes in raw, so each of its lines must already end in "\r\n".
            out += extraHeaders_;
            out += "Connection: close\r\n\r\n" + body_;
            socket->write(out);
            socket->disconnectFromHost();
            break;
        }
        case Mode::Silent:
            break;
        case Mode::Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");
            // The timer is a child of the socket, so it stops when the socket is deleted after
            // disconnecting.
            auto* t = new QTimer(socket);
            connect(t, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            t->start(50);
            break;
        }
        case Mode::Drop:
            socket->abort();
            break;
        }
    });
}

quint16 Closed_Local_Port()
{
    QTcpServer probe;
    // Returns 1 when no port can be bound.
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

bool Wait_Until(const std::function<bool()>& cond, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!cond() && clock.elapsed() < timeoutMs) {
        // Each pass handles events for up to 20 ms and then sleeps 1 ms, and cond() is asked once
        // more at the end.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return cond();
}

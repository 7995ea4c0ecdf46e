#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests of code that fetches a page. It answers every
// request in the way set beforehand and records what it was asked.
//
//   LocalHttpServer server;
//   server.Answer(200, "VER. 1.109");
//   ... GET server.Url("home/x.asp?a=b") ...
//   Wait_Until([&] { return done; });
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Answer,   // status line, Content-Length, body, close
        Silent,   // reads the request and never answers
        Trickle,  // sends a 200 header, then one byte of body every 50 ms, never ending
        Drop,     // closes the connection as soon as the request is read
    };

    struct Request {
        QByteArray method;
        QByteArray target;  // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray Header(const QByteArray& name) const;  // case-insensitive, empty when absent
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    void Answer(int status, const QByteArray& body, const QByteArray& extraHeaders = {});
    void Set_Mode(Mode mode) { mode_ = mode; }

    quint16 Port() const { return server_.serverPort(); }
    // http://127.0.0.1:<port>/ followed by the relative path.
    QUrl Url(const QString& relative = {}) const;
    QString Base() const;

    const std::vector<Request>& Requests() const { return requests_; }

private:
    void Serve(QTcpSocket* socket);

    QTcpServer server_;
    Mode mode_ = Mode::Answer;
    int status_ = 200;
    QByteArray body_;
    QByteArray extraHeaders_;
    std::vector<Request> requests_;
};

// A port on 127.0.0.1 on which nothing listens (a connection there is refused).
quint16 Closed_Local_Port();

// Runs the event loop until cond() holds or timeoutMs passes; returns cond().
bool Wait_Until(const std::function<bool()>& cond, int timeoutMs = 15000);

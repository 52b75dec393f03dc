#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform::net::testing {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray path;    // before "?"
    QByteArray query;   // after "?", still encoded
    HeaderList headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    // The value of one query key, decoded; empty when the key is absent.
    QString queryValue(const QString& key) const;
};

// The server's answer to one request.
struct ScriptedReply {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    // Waits this long before answering (a stop cuts the wait short).
    int delayMs = 0;
    // Closes the connection without any answer.
    bool closeWithoutReply = false;

    static ScriptedReply json(int status, const QByteArray& body);
    static ScriptedReply text(int status, const QByteArray& body);
    static ScriptedReply redirect(const QString& location, int status = 302);
};

// A small HTTP/1.1 server on 127.0.0.1 at a port the system picks, answering on a thread of its
// own, over plain TCP or TLS. Replies are scripted per method and path, or computed by a
// handler; every request is recorded. Each connection carries one request.
class LoopbackServer {
  public:
    struct Tls {
        QString certificateFile;  // PEM, the server's certificate (and its chain)
        QString keyFile;          // PEM
    };
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    LoopbackServer();
    explicit LoopbackServer(Tls tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds and starts answering; false (with errorText) when it could not.
    bool start();
    void stop();
    bool running() const;
    QString errorText() const;

    quint16 port() const;
    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    QString baseUrl() const;

    // The reply to method ("*" for any) and path (without query). A later route for the same
    // method and path replaces the earlier one.
    void route(const QByteArray& method, const QByteArray& path, ScriptedReply reply);
    // Answers what no route matches (404 without one).
    void setHandler(Handler handler);

    QList<RecordedRequest> requests() const;
    void clearRequests();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net::testing

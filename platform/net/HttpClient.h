#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace platform::net {

enum class HttpMethod { Get, Post, Put, Delete, Patch };

QString methodName(HttpMethod method);

// Credentials sent with the first request, without waiting for the server's challenge.
struct BasicCredentials {
    QString user;
    QString password;
};

// One request. Every request starts from nothing: the headers, credentials and settings are
// only those given here.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    // A body is sent with any method, GET and DELETE included, with its content type.
    std::optional<QByteArray> body;
    QByteArray contentType;
    std::optional<BasicCredentials> basic;
    std::optional<QString> bearerToken;
    // Redirects are followed over http and https only, at most maxRedirects times; the
    // credentials never go to another host than the one first asked.
    bool followRedirects = false;
    int maxRedirects = 10;
    // 0: no limit of its own. The read time-out is the longest wait for the reply's next bytes
    // once the connection stands.
    int connectTimeoutMs = 0;
    int readTimeoutMs = 0;
    // PEM file of the authorities trusted for TLS; empty: the system's store. The peer's
    // certificate and host name are always verified.
    QString caFile;
};

// What came back: a status with its body, or a transport error (no reply) with its text.
struct HttpResponse {
    int status = 0;
    QString statusLine;  // "HTTP/1.1 404 Not Found" of the last reply
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString transportError;
    // The address the reply came from, after redirects.
    QString finalUrl;

    bool replied() const { return transportError.isEmpty(); }
    bool succeeded() const { return replied() && status >= 200 && status <= 299; }
    QByteArray header(const QByteArray& name) const;
};

// Sends one request and blocks until the reply has arrived, a time-out has passed or the
// transfer failed. Never throws.
HttpResponse send(const HttpRequest& request);

}  // namespace platform::net

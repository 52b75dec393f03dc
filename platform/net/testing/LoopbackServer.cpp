/*
 * Runs a small HTTP/1.1 server on a free loopback port that records what it is asked and answers
 * from a script. One thread accepts connections and gives each its own worker thread, which reads
 * one request, lets replyFor record it and pick the reply, writes that and closes. Routes,
 * handler, recorded requests and the worker list are shared between threads under one mutex.
 * start() opens the listening socket and a wake pipe before it launches the accept thread; stop()
 * raises a flag, wakes the waiting threads and joins them before it closes those descriptors.
 */
#include "platform/net/testing/LoopbackServer.h"

#include <QUrlQuery>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net::testing {

namespace {

// Waits are cut into slices of this length, so that a worker waiting for data notices a stop
// within about 50 ms.
constexpr int kPollSliceMs = 50;
// A connection that sends nothing for this long is dropped.
constexpr int kIdleLimitMs = 10000;
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// A write to a connection that the peer has closed raises SIGPIPE, which by default ends the
// process. Plain sends avoid it with MSG_NOSIGNAL, but OpenSSL writes to the socket itself, so the
// signal is blocked for the thread.
void blockSigPipeInThisThread() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

// A missing key and an empty value both give empty text. A plus sign stays a plus; only %XX
// sequences are decoded.
QString RecordedRequest::queryValue(const QString& key) const {
    const QUrlQuery q(QString::fromLatin1(query));
    return q.queryItemValue(key, QUrl::FullyDecoded);
}

ScriptedReply ScriptedReply::json(int status, const QByteArray& body) {
    ScriptedReply r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    r.body = body;
    return r;
}

ScriptedReply ScriptedReply::text(int status, const QByteArray& body) {
    ScriptedReply r;
    r.status = status;
    r.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("text/plain; charset=utf-8")));
    r.body = body;
    return r;
}

ScriptedReply ScriptedReply::redirect(const QString& location, int status) {
    ScriptedReply r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    return r;
}

struct LoopbackServer::Impl {
    std::optional<Tls> tls;
    SSL_CTX* context = nullptr;
    int listenFd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    quint16 port = 0;
    // Atomic because the wait loops read it without the mutex.
    std::atomic<bool> stopping{false};
    std::thread acceptThread;

    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    std::map<std::pair<QByteArray, QByteArray>, ScriptedReply> routes;
    Handler handler;
    QList<RecordedRequest> recorded;
    QString error;

    // The flag is shared with the thread, which sets it as its last act, so a finished worker can
    // be recognised without blocking on a join.
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers;

    // One accepted connection, plain or TLS.
    struct Stream {
        int fd = -1;
        SSL* ssl = nullptr;
    };

    ~Impl() {
        // Freed here and not in stop(), after the destructor of LoopbackServer has joined the
        // threads that use it.
        if (context) SSL_CTX_free(context);
    }

    bool waitReadable(const Stream& s) {
        // Bytes that OpenSSL has already decrypted no longer show up in poll, so without this test
        // the wait could run out with data at hand.
        if (s.ssl && SSL_pending(s.ssl) > 0) return true;
        int waited = 0;
        while (!stopping && waited < kIdleLimitMs) {
            pollfd p{s.fd, POLLIN, 0};
            const int r = poll(&p, 1, kPollSliceMs);
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
            waited += kPollSliceMs;
        }
        return false;
    }

    // Returns -1 alike for end of stream, error, idle limit and stop; readRequest gives up the
    // request in each case.
    qsizetype readSome(const Stream& s, char* buffer, int size) {
        if (!waitReadable(s)) return -1;
        if (s.ssl) {
            const int n = SSL_read(s.ssl, buffer, size);
            return n > 0 ? n : -1;
        }
        const ssize_t n = ::recv(s.fd, buffer, static_cast<size_t>(size), 0);
        return n > 0 ? n : -1;
    }

    bool writeAll(const Stream& s, const QByteArray& data) {
        qsizetype sent = 0;
        while (sent < data.size()) {
            const int chunk = static_cast<int>(data.size() - sent);
            qsizetype n = 0;
            if (s.ssl) {
                n = SSL_write(s.ssl, data.constData() + sent, chunk);
            } else {
                n = ::send(s.fd, data.constData() + sent, static_cast<size_t>(chunk), MSG_NOSIGNAL);
            }
            if (n <= 0) return false;
            sent += n;
        }
        return true;
    }

    std::optional<RecordedRequest> readRequest(const Stream& s) {
        QByteArray data;
        char buffer[4096];
        qsizetype headerEnd = -1;
        // The whole buffer is searched again after each read, because the blank line may be split
        // between two reads.
        while ((headerEnd = data.indexOf("\r\n\r\n")) < 0) {
            if (data.size() > kMaxHeaderBytes) return std::nullopt;
            const qsizetype n = readSome(s, buffer, sizeof buffer);
            if (n <= 0) return std::nullopt;
            data.append(buffer, n);
        }
        RecordedRequest request;
        const QList<QByteArray> lines = data.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() < 2) return std::nullopt;
        request.method = first[0];
        request.target = first[1];
        const qsizetype question = request.target.indexOf('?');
        request.path = question < 0 ? request.target : request.target.left(question);
        request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        request.body = data.mid(headerEnd + 4);
        // A missing or unreadable length counts as 0, so the body then ends up empty. With a
        // length of 5 and 8 bytes received, the truncation below keeps 5.
        const qsizetype length = request.header("Content-Length").toLongLong();
        while (request.body.size() < length) {
            const qsizetype n = readSome(s, buffer, sizeof buffer);
            if (n <= 0) return std::nullopt;
            request.body.append(buffer, n);
        }
        request.body.truncate(std::max<qsizetype>(length, 0));
        return request;
    }

    // Looks for a route with the exact method, then one for "*", then asks the handler, and falls
    // back to 404. Routes match the path without its query, so /a?x=1 finds /a. The request is
    // recorded before the reply is sent, so whoever has received the reply can already find it in
    // requests().
    ScriptedReply replyFor(const RecordedRequest& request) {
        Handler current;
        {
            std::lock_guard lock(mutex);
            recorded.append(request);
            auto found = routes.find({request.method, request.path});
            if (found == routes.end()) found = routes.find({QByteArray("*"), request.path});
            if (found != routes.end()) return found->second;
            current = handler;
        }
        // Called on a copy and without the mutex, so the handler may itself use route() or
        // requests() without deadlock. It runs on the worker's thread, possibly on several at
        // once.
        if (current) return current(request);
        return ScriptedReply::text(404, "no route");
    }

    // Owns fd and closes it on both ways out.
    void serve(int fd) {
        blockSigPipeInThisThread();
        Stream s{fd, nullptr};
        if (context) {
            s.ssl = SSL_new(context);
            SSL_set_fd(s.ssl, fd);
            if (SSL_accept(s.ssl) <= 0) {
                ERR_clear_error();
                SSL_free(s.ssl);
                ::close(fd);
                return;
            }
        }
        if (std::optional<RecordedRequest> request = readRequest(s)) {
            const ScriptedReply reply = replyFor(*request);
            if (reply.delayMs > 0) {
                // Waits on the condition rather than sleeping, so stop() cuts the delay short; the
                // mutex is released meanwhile and other workers go on.
                std::unique_lock lock(mutex);
                stopSignal.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                                    [this] { return stopping.load(); });
            }
            if (!reply.closeWithoutReply && !stopping) {
                QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                                 reasonPhrase(reply.status) + "\r\n";
                for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
                // This and the Connection header are added to each reply written, so scripted
                // headers should leave them out.
                out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
                out += "Connection: close\r\n\r\n";
                out += reply.body;
                if (writeAll(s, out) && s.ssl) SSL_shutdown(s.ssl);
            }
        }
        if (s.ssl) SSL_free(s.ssl);
        ERR_clear_error();
        ::close(fd);
    }

    void joinFinishedWorkers() {
        std::lock_guard lock(mutex);
        for (auto it = workers.begin(); it != workers.end();) {
            if (*it->done) {
                // The flag is set after serve() has returned, so the thread no longer needs the
                // mutex held here and the join is short.
                it->thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void acceptLoop() {
        blockSigPipeInThisThread();
        while (!stopping) {
            // Nothing reads the pipe: its readiness alone ends the poll, and the test of stopping
            // that follows leaves the loop.
            pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            const int r = poll(fds, 2, 500);
            if (stopping) break;
            if (r <= 0) continue;
            if (!(fds[0].revents & POLLIN)) continue;
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            joinFinishedWorkers();
            auto done = std::make_shared<std::atomic<bool>>(false);
            std::lock_guard lock(mutex);
            workers.push_back(Worker{std::thread([this, fd, done] {
                                         serve(fd);
                                         *done = true;
                                     }),
                                     done});
        }
    }

    bool setUpTls() {
        context = SSL_CTX_new(TLS_server_method());
        if (!context) return false;
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        const QByteArray cert = tls->certificateFile.toLocal8Bit();
        const QByteArray key = tls->keyFile.toLocal8Bit();
        if (SSL_CTX_use_certificate_chain_file(context, cert.constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, key.constData(), SSL_FILETYPE_PEM) != 1) {
            ERR_clear_error();
            error = QStringLiteral("the server's certificate or key could not be read");
            return false;
        }
        return true;
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {}

LoopbackServer::LoopbackServer(Tls tls) : LoopbackServer() {
    impl_->tls = std::move(tls);
}

LoopbackServer::~LoopbackServer() {
    stop();
}

// Does nothing and returns true when already running. Clients may connect as soon as it returns,
// even before the accept thread runs, because the kernel queues connections once listen() has been
// called.
bool LoopbackServer::start() {
    Impl& d = *impl_;
    if (d.acceptThread.joinable()) return true;
    d.error.clear();
    if (d.tls && !d.context && !d.setUpTls()) return false;
    d.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d.listenFd < 0) {
        d.error = QStringLiteral("no socket");
        return false;
    }
    const int yes = 1;
    setsockopt(d.listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname reads back which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(d.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(d.listenFd, 16) != 0 ||
        ::getsockname(d.listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        d.error = QStringLiteral("could not listen on 127.0.0.1");
        ::close(d.listenFd);
        d.listenFd = -1;
        return false;
    }
    d.port = ntohs(address.sin_port);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ::close(d.listenFd);
        d.listenFd = -1;
        d.error = QStringLiteral("no pipe");
        return false;
    }
    d.wakeRead = pipeFds[0];
    d.wakeWrite = pipeFds[1];
    // stop() leaves the flag set, so it must be cleared before the new thread looks at it.
    d.stopping = false;
    d.acceptThread = std::thread([&d] { d.acceptLoop(); });
    return true;
}

void LoopbackServer::stop() {
    Impl& d = *impl_;
    if (!d.acceptThread.joinable()) return;
    {
        // Set under the mutex: otherwise a worker that has just tested the flag but not yet begun
        // to wait would miss the notification and sit out its delay.
        std::lock_guard lock(d.mutex);
        d.stopping = true;
    }
    d.stopSignal.notify_all();
    const char byte = 0;
    // Wakes the accept thread at once rather than at the end of its 500 ms poll.
    [[maybe_unused]] const ssize_t written = ::write(d.wakeWrite, &byte, 1);
    d.acceptThread.join();
    // With the accept thread gone, no worker can be added. The list is moved out because a worker
    // may still need the mutex in replyFor, and joining under it would deadlock.
    std::vector<Impl::Worker> workers;
    {
        std::lock_guard lock(d.mutex);
        workers.swap(d.workers);
    }
    for (Impl::Worker& w : workers) w.thread.join();
    ::close(d.listenFd);
    ::close(d.wakeRead);
    ::close(d.wakeWrite);
    d.listenFd = d.wakeRead = d.wakeWrite = -1;
    // A later start() asks for a new port, so the base URL must be read again; routes and recorded
    // requests are kept.
    d.port = 0;
}

bool LoopbackServer::running() const {
    return impl_->acceptThread.joinable();
}

QString LoopbackServer::errorText() const {
    return impl_->error;
}

quint16 LoopbackServer::port() const {
    return impl_->port;
}

// Meaningful only while running, as the port is 0 otherwise. A client that verifies host names
// needs a certificate issued for the loopback address.
QString LoopbackServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(impl_->tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(impl_->port);
}

void LoopbackServer::route(const QByteArray& method, const QByteArray& path, ScriptedReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(reply);
}

void LoopbackServer::setHandler(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

// Returns a copy taken under the mutex, so the caller's list does not change while workers record
// more.
QList<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded;
}

void LoopbackServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->recorded.clear();
}

}  // namespace platform::net::testing

/*
 * Sends one HTTP request through libcurl and blocks until it ends. send sets up an easy handle,
 * drives it through a multi handle so that it can watch for silence between polls, then turns the
 * outcome into an HttpResponse. The libcurl callbacks fill a Transfer on send's stack, recording
 * the reply and the time of the last activity. Failures come back as transportError in the
 * response rather than as exceptions from libcurl.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace platform::net {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How often the transfer loop looks at the read time-out while it waits for bytes.
constexpr int kPollIntervalMs = 25;

// Threads that send their first request at the same moment wait here until the one global
// initialisation is done.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the callbacks fill while the transfer runs.
struct Transfer {
    HttpResponse response;
    // Set on the first connection and not cleared afterwards; until then the read time-out does
    // not apply and the connect time-out governs.
    bool connected = false;
    SteadyClock::time_point lastActivity = SteadyClock::now();
};

// libcurl may deliver a body in many pieces, so each is appended. Returning a count other than the
// one received would make libcurl abort the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer->response.body.append(data, static_cast<qsizetype>(bytes));
    transfer->lastActivity = SteadyClock::now();
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer->lastActivity = SteadyClock::now();
    // libcurl passes one complete header line per call, line ending included, which the trim
    // removes.
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(bytes)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new reply (after a redirect or an interim reply): only the last one's headers count.
        transfer->response.headers.clear();
        transfer->response.body.clear();
        transfer->response.statusLine = QString::fromLatin1(line);
        return bytes;
    }
    const qsizetype colon = line.indexOf(':');
    // Splits at the first colon, so a value with colons of its own, such as a URL in Location,
    // stays whole. The blank line that ends the headers has no colon and is skipped.
    if (colon > 0) {
        transfer->response.headers.append(
            {line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return bytes;
}

// Runs once the connection stands, before each request (also after a redirect).
int onConnected(void* user, char*, char*, int, int) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->connected = true;
    transfer->lastActivity = SteadyClock::now();
    // Any other return value would make libcurl abort the request.
    return CURL_PREREQFUNC_OK;
}

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

void setBody(CURL* easy, const QByteArray& body) {
    // The size must be set before the copy: libcurl then copies exactly that many bytes, zero
    // bytes included, instead of stopping at the first zero. Because it copies, the caller's array
    // need not outlive the call.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.constData());
}

void setMethod(CURL* easy, const HttpRequest& request) {
    switch (request.method) {
        case HttpMethod::Get:
            if (request.body) {
                setBody(easy, *request.body);
                // Setting a body switches libcurl to POST, so the method name is put back to GET
                // afterwards.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
            } else {
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            }
            return;
        case HttpMethod::Post:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // A POST without a body is sent with an empty one, of length 0.
            setBody(easy, request.body.value_or(QByteArray()));
            return;
        case HttpMethod::Put:
        case HttpMethod::Delete:
        case HttpMethod::Patch:
            // Without a body the request keeps libcurl's default form, which sends none, and only
            // the method name changes.
            if (request.body) setBody(easy, *request.body);
            // libcurl copies this string, so the temporary may end with the statement.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                             methodName(request.method).toLatin1().constData());
            return;
    }
}

// The caller owns the returned list and must keep it until the transfer is over, since libcurl
// does not copy it.
curl_slist* buildHeaders(const HttpRequest& request) {
    curl_slist* list = nullptr;
    auto add = [&list](const QByteArray& line) {
        curl_slist* grown = curl_slist_append(list, line.constData());
        // A failed append returns null and leaves the old list intact, so the old head is kept and
        // can still be freed.
        if (grown) list = grown;
    };
    for (const auto& [name, value] : request.headers) add(name + ": " + value);
    // The type is added after the request's own headers, and only when there is a body for it to
    // describe.
    if (request.body && !request.contentType.isEmpty()) add("Content-Type: " + request.contentType);
    // The body goes at once; no interim "100 Continue" round trip.
    add("Expect:");
    return list;
}

}  // namespace

QString methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return QStringLiteral("GET");
        case HttpMethod::Post:
            return QStringLiteral("POST");
        case HttpMethod::Put:
            return QStringLiteral("PUT");
        case HttpMethod::Delete:
            return QStringLiteral("DELETE");
        case HttpMethod::Patch:
            return QStringLiteral("PATCH");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Names match without regard to case, and the first of several equal names wins. A missing header
// gives an empty array.
QByteArray HttpResponse::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

HttpResponse send(const HttpRequest& request) {
    initialiseCurlOnce();
    // Declared before the handles, so it is destroyed after them and the pointers given to the
    // callbacks stay valid as long as libcurl may use them.
    Transfer transfer;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        transfer.response.transportError = QStringLiteral("Could not start an HTTP transfer.");
        return transfer.response;
    }
    CURL* e = easy.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = utf8(request.url);
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &transfer);

    setMethod(e, request);
    std::unique_ptr<curl_slist, ListDeleter> headers(buildHeaders(request));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    QByteArray user;
    QByteArray password;
    QByteArray token;
    // A bearer token takes precedence; the basic credentials are ignored when both are given.
    if (request.bearerToken) {
        token = utf8(*request.bearerToken);
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, CURLAUTH_BEARER);
        curl_easy_setopt(e, CURLOPT_XOAUTH2_BEARER, token.constData());
    } else if (request.basic) {
        user = utf8(request.basic->user);
        password = utf8(request.basic->password);
        // Basic alone: libcurl then sends it with the first request.
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }
    // Credentials go only to the host first asked, also when a redirect leads elsewhere.
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);

    if (request.followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
        // Keeps a redirect from leading to another scheme, such as file or ftp.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    } else {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    }

    // Both checks are needed: the first verifies the certificate chain, the second that the
    // certificate belongs to the host asked for.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = utf8(request.caFile);
    // An empty path leaves libcurl's default certificate store in use.
    if (!caFile.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
    // Zero or less leaves libcurl's own connect time-out in force.
    if (request.connectTimeoutMs > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    }

    curl_multi_add_handle(multi.get(), e);
    int running = 1;
    bool readTimedOut = false;
    const auto readTimeout = std::chrono::milliseconds(request.readTimeoutMs);
    // Ends in three ways: the transfer finishes and running is 0, the read time-out sets its flag,
    // or libcurl reports an error while running is still set. The code below tells them apart by
    // these two variables.
    while (running) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (!running) break;
        // Measures silence, not total time, so a long download goes on as long as bytes keep
        // coming. With a limit of 1000 ms, a silent connection is given up after roughly 1000 to
        // 1025 ms, because the poll below waits at most 25 ms. Zero or less turns the limit off.
        if (request.readTimeoutMs > 0 && transfer.connected &&
            SteadyClock::now() - transfer.lastActivity > readTimeout) {
            readTimedOut = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, kPollIntervalMs, nullptr);
    }

    CURLcode result = CURLE_OK;
    int pending = 0;
    // The result has to be read before the handle is removed, since removing it discards its
    // messages.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &pending)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    curl_multi_remove_handle(multi.get(), e);

    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    char* effectiveUrl = nullptr;
    curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
    // The address belongs to the easy handle, so it is copied before the handle is cleaned up.
    if (effectiveUrl) transfer.response.finalUrl = QString::fromUtf8(effectiveUrl);

    // The time-out is tested first because running is still set in that case too.
    if (readTimedOut) {
        transfer.response.transportError = QStringLiteral("Read timed out.");
    } else if (running) {
        transfer.response.transportError = QStringLiteral("The HTTP transfer could not go on.");
    } else if (result != CURLE_OK) {
        // The error buffer usually says more than the general text for the code, but libcurl may
        // leave it empty.
        const QString detail = QString::fromUtf8(errorText).trimmed();
        transfer.response.transportError =
            detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail;
    }
    // Without a reply, whatever arrived in part is dropped: status is 0 and body, headers and
    // status line are empty, while finalUrl and transportError are kept.
    if (!transfer.response.replied()) {
        transfer.response.status = 0;
        transfer.response.body.clear();
        transfer.response.headers.clear();
        transfer.response.statusLine.clear();
        return transfer.response;
    }
    // After redirects this is the code of the last reply, the same one whose headers onHeader
    // kept.
    transfer.response.status = static_cast<int>(status);
    return transfer.response;
}

}  // namespace platform::net

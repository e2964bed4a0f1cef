/*
 * Serves prepared HTTP/1.1 replies on a loopback port, plain or over TLS, and records the requests
 * for a test to read. One thread accepts, and a further thread per connection reads a request,
 * records it, looks the reply up by path and writes it, until one side closes. Requests, replies,
 * connections, threads and the stop flag are shared under mMutex. Stop sets the flag under that
 * lock, wakes the waiting threads and joins the accept thread before the others, so no thread is
 * added while they are being joined.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>

#include "tests/support/TestCertificate.h"

namespace tw::test {

namespace {

// Header names ignore case. The casts matter because tolower is undefined for a negative char.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Returns an owned string, because the views passed in point into a receive buffer that is erased
// later.
std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        // Other codes get a neutral phrase; clients go by the number.
        default:
            return "Status";
    }
}

}  // namespace

HttpReply HttpReply::Text(std::string body, int status) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", "text/plain");
    return r;
}

HttpReply HttpReply::Redirect(std::string location, int status) {
    HttpReply r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

// Returns the values in order of arrival, so a header sent twice shows up as two values.
std::vector<std::string> RecordedRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
        if (SameNoCase(key, name))
            values.push_back(value);
    }
    return values;
}

struct LoopbackHttpServer::SslCtx {
    SSL_CTX* ctx = nullptr;
    ~SslCtx() {
        if (ctx)
            SSL_CTX_free(ctx);
    }
};

struct LoopbackHttpServer::Connection {
    int fd = -1;  // guarded by the server's mutex once the thread runs
    SSL* ssl = nullptr;

    // Both calls give 0 or less on a closed connection or an error, so callers need one test for
    // the end of input.
    long Read(char* data, size_t n) {
        if (ssl)
            return SSL_read(ssl, data, static_cast<int>(n));
        return static_cast<long>(recv(fd, data, n, 0));
    }
    // A write may take just part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
    // turns a closed peer into an error for send; SSL_write has no such flag and relies on Start
    // ignoring SIGPIPE.
    bool WriteAll(std::string_view data) {
        while (!data.empty()) {
            long n = ssl ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                         : static_cast<long>(send(fd, data.data(), data.size(), MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            data.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
};

LoopbackHttpServer::LoopbackHttpServer() {
    Start();
}

// An mSsl that is set also makes Url say https and Serve do a handshake. If the certificate or the
// key does not load, the listener is not opened.
LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& identity)
    : mSsl(std::make_unique<SslCtx>()) {
    mSsl->ctx = SSL_CTX_new(TLS_server_method());
    if (!mSsl->ctx ||
        SSL_CTX_use_certificate_file(mSsl->ctx, identity.CertFile().c_str(), SSL_FILETYPE_PEM) !=
            1 ||
        SSL_CTX_use_PrivateKey_file(mSsl->ctx, identity.KeyFile().c_str(), SSL_FILETYPE_PEM) != 1)
        return;  // not started
    Start();
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

void LoopbackHttpServer::Start() {
    // A client that hangs up mid-reply must not end the test process.
    signal(SIGPIPE, SIG_IGN);
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reports, so several
    // servers can run side by side.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe2(mWake, O_CLOEXEC) != 0) {
        close(fd);
        return;
    }
    // Port and listener are set before the thread starts, because AcceptLoop reads mListen without
    // a lock.
    mPort = ntohs(addr.sin_port);
    mListen = fd;
    mAcceptThread = std::thread([this] { AcceptLoop(); });
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return std::string(mSsl ? "https" : "http") + "://127.0.0.1:" + std::to_string(mPort) +
           std::string(path);
}

// Replaces an earlier reply for the same path, also while the server is running; the next request
// gets the new one.
void LoopbackHttpServer::SetReply(std::string path, HttpReply reply) {
    std::lock_guard lock(mMutex);
    mReplies[std::move(path)] = std::move(reply);
}

// Returns a copy, since connection threads may append to the list as soon as the lock is released.
std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mMutex);
    return mRequests;
}

size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(mMutex);
    return mRequests.size();
}

size_t LoopbackHttpServer::FailedHandshakes() const {
    std::lock_guard lock(mMutex);
    return mFailedHandshakes;
}

HttpReply LoopbackHttpServer::ReplyFor(const std::string& target) const {
    // Drops the query, so "/a?x=1" finds the reply for "/a". Without a "?" find gives npos and the
    // whole target is kept.
    std::string path = target.substr(0, target.find('?'));
    std::lock_guard lock(mMutex);
    auto it = mReplies.find(path);
    if (it != mReplies.end())
        return it->second;
    return HttpReply::Text("not found", 404);
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        // Waits without a timeout on the listener and the wake pipe together; a byte in the pipe
        // is how Stop ends this wait.
        pollfd fds[2] = {{mListen, POLLIN, 0}, {mWake[0], POLLIN, 0}};
        // A poll interrupted by a signal also fails, and is simply repeated.
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        int fd = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        int one = 1;
        // Sends small replies at once instead of holding them back to be merged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_shared<Connection>();
        c->fd = fd;
        std::lock_guard lock(mMutex);
        // Stop may have run between accept4 and this lock. It has then already gone through
        // mConnections and would miss this connection, so it is closed here.
        if (mStopping) {
            close(fd);
            return;
        }
        mConnections.push_back(c);
        // The thread holds its own reference to the connection. It is added under the lock, as
        // Stop takes the list over under it.
        mThreads.emplace_back([this, c] { Serve(c); });
    }
}

void LoopbackHttpServer::Serve(std::shared_ptr<Connection> c) {
    // Closes under the lock because Stop reads `fd` there. Setting it to -1 keeps Stop from
    // shutting down a number the system has since given to another file.
    auto finish = [&] {
        std::lock_guard lock(mMutex);
        if (c->ssl) {
            SSL_free(c->ssl);
            c->ssl = nullptr;
        }
        close(c->fd);
        c->fd = -1;
    };
    if (mSsl) {
        c->ssl = SSL_new(mSsl->ctx);
        if (!c->ssl || SSL_set_fd(c->ssl, c->fd) != 1 || SSL_accept(c->ssl) != 1) {
            {
                // The inner block releases the mutex before finish, which locks it itself.
                std::lock_guard lock(mMutex);
                ++mFailedHandshakes;
            }
            finish();
            return;
        }
    }
    // Outlives a single request: bytes read past the end of one are the start of the next.
    std::string buf;
    char chunk[16384];
    auto fill = [&]() {
        long n = c->Read(chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buf.append(chunk, static_cast<size_t>(n));
        return true;
    };
    for (;;) {
        size_t headerEnd;
        // A client that hangs up between two requests ends the loop here.
        while ((headerEnd = buf.find("\r\n\r\n")) == std::string::npos) {
            if (!fill())
                return finish();
        }
        RecordedRequest req;
        std::string_view head(buf.data(), headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string_view first = head.substr(0, lineEnd);
        // Splits "GET /a HTTP/1.1" at its two spaces into "GET" and "/a". With no space, s1 + 1
        // wraps to 0 and the second search finds nothing either.
        size_t s1 = first.find(' ');
        size_t s2 = first.find(' ', s1 + 1);
        if (s1 == std::string_view::npos || s2 == std::string_view::npos)
            return finish();
        req.method = std::string(first.substr(0, s1));
        req.target = std::string(first.substr(s1 + 1, s2 - s1 - 1));
        size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string_view::npos)
                end = head.size();
            std::string_view line = head.substr(pos, end - pos);
            if (size_t colon = line.find(':'); colon != std::string_view::npos)
                req.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            pos = end + 2;
        }
        // A request without Content-Length is taken to have no body.
        size_t length = 0;
        if (auto v = req.HeaderValues("Content-Length"); !v.empty())
            length = static_cast<size_t>(std::strtoull(v.front().c_str(), nullptr, 10));
        size_t bodyStart = headerEnd + 4;
        // A client that sends Expect may hold its body back until this interim reply comes. It is
        // left out when the body has already arrived.
        if (!req.HeaderValues("Expect").empty() && buf.size() < bodyStart + length &&
            !c->WriteAll("HTTP/1.1 100 Continue\r\n\r\n"))
            return finish();
        while (buf.size() < bodyStart + length) {
            if (!fill())
                return finish();
        }
        req.body = buf.substr(bodyStart, length);
        // Removes just this request, so that anything sent behind it is kept for the next round.
        buf.erase(0, bodyStart + length);
        bool clientCloses = false;
        for (const std::string& v : req.HeaderValues("Connection"))
            clientCloses = clientCloses || SameNoCase(v, "close");
        // Copied because `req` is moved into the list below.
        std::string target = req.target;
        {
            // Recorded before the reply goes out, so a test that has received its reply also finds
            // the request counted.
            std::lock_guard lock(mMutex);
            mRequests.push_back(std::move(req));
        }

        HttpReply reply = ReplyFor(target);
        if (reply.delayMs > 0) {
            // Waits on the condition instead of sleeping, so Stop can cut a long delay short; the
            // mutex is free during the wait.
            std::unique_lock lock(mMutex);
            bool stopped = mStopCv.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                                            [&] { return mStopping; });
            // finish takes this mutex, so it has to be released first.
            lock.unlock();
            if (stopped)
                return finish();
        }
        std::string out =
            "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        for (const auto& [key, value] : reply.headers)
            out += key + ": " + value + "\r\n";
        // Without a length the client sees the end of the body by the connection closing, which is
        // why the loop ends after such a reply.
        if (reply.closeWithoutLength)
            out += "Connection: close\r\n";
        else
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "\r\n";
        out += reply.body;
        if (!c->WriteAll(out) || reply.closeWithoutLength || clientCloses)
            return finish();
    }
}

void LoopbackHttpServer::Stop() {
    {
        std::lock_guard lock(mMutex);
        // Makes a repeated call harmless, such as the destructor after an explicit Stop.
        if (mStopping)
            return;
        mStopping = true;
        // Shutdown wakes a thread blocked in a read but leaves the descriptor open, since the
        // connection's own thread closes it.
        for (const auto& c : mConnections) {
            if (c->fd >= 0)
                shutdown(c->fd, SHUT_RDWR);
        }
    }
    mStopCv.notify_all();
    if (mWake[1] >= 0) {
        char b = 1;
        (void)!write(mWake[1], &b, 1);
    }
    // Not joinable when Start gave up before creating the thread.
    if (mAcceptThread.joinable())
        mAcceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mMutex);
        // The threads are taken out and joined without the lock, because they need it in finish
        // and joining under it would deadlock.
        threads.swap(mThreads);
    }
    for (auto& t : threads)
        t.join();
    // Closed after the join, as the accept thread polls this descriptor until it ends.
    if (mListen >= 0)
        close(mListen);
    mListen = -1;
    for (int& fd : mWake) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

}  // namespace tw::test

#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tw::test {

class TestCertificate;

// What the server answers on one path.
struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int delayMs = 0;  // waited before answering (a stop cuts it short)
    // Without a Content-Length: the body runs to the closed connection.
    bool closeWithoutLength = false;

    static HttpReply Text(std::string body, int status = 200);
    static HttpReply Redirect(std::string location, int status = 302);
};

// One request as it arrived: header names as sent, the body's exact bytes.
struct RecordedRequest {
    std::string method;
    std::string target;  // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Values of every header of that name (compared without case), in order.
    std::vector<std::string> HeaderValues(std::string_view name) const;
};

// An HTTP/1.1 server for tests, on 127.0.0.1 only and a port the system picks, answering
// scripted replies by path (404 for any other) and recording what it receives. With a
// certificate it speaks TLS. Each connection has its own thread and may carry several
// requests; the destructor stops everything and joins.
class LoopbackHttpServer {
  public:
    LoopbackHttpServer();
    explicit LoopbackHttpServer(const TestCertificate& identity);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Started() const { return mListen >= 0; }
    uint16_t Port() const { return mPort; }
    // "http://127.0.0.1:<port>" + path (https with a certificate).
    std::string Url(std::string_view path) const;

    // The path is matched against the target without its query.
    void SetReply(std::string path, HttpReply reply);
    std::vector<RecordedRequest> Requests() const;
    size_t RequestCount() const;
    // TLS handshakes the client broke off (it did not trust the server).
    size_t FailedHandshakes() const;

    void Stop();

  private:
    struct Connection;
    void Start();
    void AcceptLoop();
    void Serve(std::shared_ptr<Connection> c);
    HttpReply ReplyFor(const std::string& target) const;

    struct SslCtx;
    std::unique_ptr<SslCtx> mSsl;
    int mListen = -1;
    int mWake[2] = {-1, -1};
    uint16_t mPort = 0;
    std::thread mAcceptThread;

    mutable std::mutex mMutex;
    std::condition_variable mStopCv;
    bool mStopping = false;
    std::map<std::string, HttpReply> mReplies;
    std::vector<RecordedRequest> mRequests;
    size_t mFailedHandshakes = 0;
    std::vector<std::shared_ptr<Connection>> mConnections;
    std::vector<std::thread> mThreads;
};

}  // namespace tw::test

/*
 * Checks single HTTP requests against a server on the loopback address: what is sent, what comes
 * back and how failures are reported. The asynchronous calls return an operation that completes
 * only when requests are pumped, which `Await` does until the operation is done; the blocking
 * calls return the response directly. Transport failures give status 0 with an error text, while
 * an HTTP error status keeps the reply. Two helpers provide a port that refuses connections and
 * one where they never complete.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace tw::testing {

// Returns the port in host byte order, ready to be put into a URL. It stands outside the unnamed
// namespace and so can be linked from other test files.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which lets the system pick a free one.
    // `getsockname` reads that choice back and has to run before the socket is closed.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);  // bound, never listened: a connect there is refused
    return ntohs(addr.sin_port);
}

namespace {

using test::HttpReply;
using test::LoopbackHttpServer;

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.Started()); }
    // Ends what a test left open while the server still exists, so no request carries over into
    // the next test.
    void TearDown() override { Http::EndAll("the test ended"); }
    LogCapture log;
    LoopbackHttpServer server;
};

TEST_F(HttpTest, GetBuffersStatusHeadersAndBody) {
    HttpReply reply = HttpReply::Text("tide table");
    reply.headers.emplace_back("X-Tide", "high");
    server.SetReply("/tides", reply);

    // The reply is registered without the query and must still be found, while the recorded target
    // keeps the query. The header is looked up below in another case than it was sent in.
    HttpResponse r = Await(Http::Get(server.Url("/tides?day=3")));

    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(200, r.status);
    EXPECT_EQ("tide table", r.body);
    EXPECT_EQ("high", r.Header("x-tide"));
    ASSERT_EQ(1u, server.RequestCount());
    EXPECT_EQ("GET", server.Requests()[0].method);
    EXPECT_EQ("/tides?day=3", server.Requests()[0].target);
}

TEST_F(HttpTest, PostSendsTheBodyBytesAndTheHeadersAsGiven) {
    server.SetReply("/cfg", HttpReply::Text("{}"));
    std::string body = "{\"id\":\"\xE6\xBD\xAE\"}\n\t";  // UTF-8 and whitespace kept as bytes

    HttpResponse r = Await(Http::Send(HttpRequest::Post(
        server.Url("/cfg"), body, {{"Content-Type", "application/json"}, {"X-One", "1"}})));

    EXPECT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(1u, server.RequestCount());
    test::RecordedRequest got = server.Requests()[0];
    EXPECT_EQ("POST", got.method);
    EXPECT_EQ("/cfg", got.target);
    EXPECT_EQ(body, got.body);
    // Comparing the whole list of values also shows that the header was sent once, with no default
    // added beside it.
    EXPECT_EQ(std::vector<std::string>{"application/json"}, got.HeaderValues("Content-Type"));
    EXPECT_EQ(std::vector<std::string>{"1"}, got.HeaderValues("X-One"));
}

TEST_F(HttpTest, StatusOf400OrMoreIsAnErrorThatKeepsTheReply) {
    // No reply is registered for this path, so the server answers with its own 404.
    HttpResponse r = Await(Http::Get(server.Url("/missing")));

    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(404, r.status);
    EXPECT_EQ("not found", r.body);
    EXPECT_NE(std::string::npos, r.error.find("404")) << r.error;
}

TEST_F(HttpTest, RefusedConnectionIsATransportError) {
    HttpResponse r = Await(Http::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));

    EXPECT_FALSE(r.Ok());
    // No reply came at all, so the status is 0; compare the 404 above, which is an error with a
    // status.
    EXPECT_EQ(0, r.status);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpTest, SlowReplyEndsAtTheTotalTimeout) {
    HttpReply slow = HttpReply::Text("late");
    slow.delayMs = 5'000;
    server.SetReply("/slow", slow);
    HttpRequest request = HttpRequest::Get(server.Url("/slow"));
    // Far below the server's delay of 5000 ms, so the time-out comes first.
    request.totalTimeoutMs = 150;

    HttpResponse r = Await(Http::Send(request));

    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.body);
    EXPECT_NE(std::string::npos, r.error.find("timed out")) << r.error;
}

// A listener whose accept queue is full and never drained: new connections never complete.
class FullListener {
  public:
    // The listener's port must be known before the fillers connect, so `getsockname` comes first
    // and writes it into the address they use.
    FullListener() {
        mListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // A backlog of 0 asks for the shortest queue, so that a few connections are enough to fill
        // it.
        listen(mListen, 0);
        getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        for (int& fd : mFillers) {
            // Non-blocking, because a connect to a full queue would otherwise hold up the
            // constructor. The results are not looked at: these connections only need to take up
            // room.
            fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
        // Gives the fillers time to reach the queue before the test makes its own connection.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~FullListener() {
        for (int fd : mFillers)
            close(fd);
        close(mListen);
    }
    int port = 0;

  private:
    int mListen = -1;
    // Kept open until the destructor, since closing them could make room in the queue.
    int mFillers[4] = {-1, -1, -1, -1};
};

TEST_F(HttpTest, AConnectionThatNeverOpensEndsAtTheConnectTimeout) {
    FullListener full;
    HttpRequest request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(full.port) + "/");
    request.connectTimeoutMs = 150;  // the total time-out stays 30 s

    HttpResponse r = Await(Http::Send(request));

    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(0, r.status);
    // The words depend on where the connect was when the time ran out ("Timeout was
    // reached", "Connection timeout after 150 ms").
    std::string lower = r.error;
    // Lower case lets one search match both wordings. The `unsigned char` parameter matters
    // because `tolower` is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(std::string::npos, lower.find("timeout")) << r.error;
}

TEST_F(HttpTest, LoopbackNeverGoesThroughAProxy) {
    server.SetReply("/near", HttpReply::Text("direct"));
    // A proxy that refuses connections: if the request went through it, it would fail instead of
    // returning the server's text.
    std::string proxy = "http://127.0.0.1:" + std::to_string(ClosedPort());
    setenv("http_proxy", proxy.c_str(), 1);
    setenv("HTTP_PROXY", proxy.c_str(), 1);

    HttpResponse r = Await(Http::Get(server.Url("/near")));
    // Unset before the checks, as the environment belongs to the whole process and would reach
    // later tests.
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");

    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ("direct", r.body);
}

TEST_F(HttpTest, RequestsUseTheDocumentedTimeoutsByDefault) {
    // Nothing is sent here; only the fields of a fresh request are read.
    HttpRequest request = HttpRequest::Get("http://127.0.0.1/");
    EXPECT_EQ(10'000, request.connectTimeoutMs);
    EXPECT_EQ(30'000, request.totalTimeoutMs);
}

// One body size against the cap of 100,000 bytes, with or without a declared length.
struct CapCase {
    const char* name;
    size_t bodyBytes;
    bool withLength;  // false: the body runs to the closed connection
    bool ok;
};

class HttpBodyCapTest : public HttpTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(HttpBodyCapTest, ABodyOverTheCapEndsTheRequest) {
    const CapCase& c = GetParam();
    HttpReply big = HttpReply::Text(std::string(c.bodyBytes, 'w'));
    big.closeWithoutLength = !c.withLength;
    server.SetReply("/big", big);
    HttpRequest request = HttpRequest::Get(server.Url("/big"));
    // The cap itself is still allowed: 100,000 bytes pass and 100,001 fail.
    request.maxBodyBytes = 100'000;

    HttpResponse r = Await(Http::Send(request));

    EXPECT_EQ(c.ok, r.Ok()) << r.error;
    // A body over the cap is dropped whole; the caller does not get its first 100,000 bytes.
    EXPECT_EQ(c.ok ? c.bodyBytes : 0u, r.body.size());
    if (!c.ok) {
        EXPECT_NE(std::string::npos, r.error.find("larger than 100000 bytes")) << r.error;
    }
}

// Without a declared length the size shows only as the bytes arrive, so the last two rows test the
// counting and not the header.
INSTANTIATE_TEST_SUITE_P(Cases, HttpBodyCapTest,
                         ::testing::Values(CapCase{"AtTheCapWithLength", 100'000, true, true},
                                           CapCase{"OverTheCapWithLength", 100'001, true, false},
                                           CapCase{"AtTheCapToClose", 100'000, false, true},
                                           CapCase{"FarOverTheCapToClose", 900'000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SchemeCase {
    const char* name;
    const char* url;
};

class HttpSchemeTest : public HttpTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(HttpSchemeTest, OnlyHttpAndHttpsAreFetchedAndNeverInsideTheCall) {
    auto op = Http::Get(GetParam().url);
    EXPECT_FALSE(op->IsDone());  // refused at the next pump, like any other ending

    HttpResponse r = Await(op);

    EXPECT_FALSE(r.Ok());
    EXPECT_NE(std::string::npos, r.error.find("only http and https")) << r.error;
    EXPECT_EQ(0u, Http::PendingCount());
}

// The row without a scheme shows that `http` is not assumed for a bare address.
INSTANTIATE_TEST_SUITE_P(Cases, HttpSchemeTest,
                         ::testing::Values(SchemeCase{"Ftp", "ftp://127.0.0.1/x"},
                                           SchemeCase{"File", "file:///etc/passwd"},
                                           SchemeCase{"NoScheme", "127.0.0.1/x"},
                                           SchemeCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, RequestsCompleteOnlyWhenThePumpRuns) {
    server.SetReply("/a", HttpReply::Text("a"));
    auto op = Http::Get(server.Url("/a"));
    // Give the server time to answer: without a pump nothing completes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(op->IsDone());
    // Pending means not yet completed: the request counts until a pump has ended it, even if the
    // answer has already arrived.
    EXPECT_EQ(1u, Http::PendingCount());

    EXPECT_EQ("a", Await(op).body);
    EXPECT_EQ(0u, Http::PendingCount());
}

TEST_F(HttpTest, PendingRequestsEndWithAnErrorWhenEverythingEnds) {
    HttpReply slow = HttpReply::Text("late");
    slow.delayMs = 5'000;
    server.SetReply("/slow", slow);
    auto first = Http::Get(server.Url("/slow"));
    auto second = Http::Post(server.Url("/slow"), "{}", "application/json");
    // Pumped once while the server holds its answers back for 5 seconds, so both requests are
    // still open when everything ends.
    Http::ProcessPending();

    // Completes both operations before it returns, with no further pump. The reason given here
    // becomes the end of each error text.
    Http::EndAll("quit");

    for (const auto& op : {first, second}) {
        ASSERT_TRUE(op->IsDone());
        EXPECT_EQ("HTTP request ended unanswered: quit", op->Response().error);
        EXPECT_EQ(0, op->Response().status);
    }
    EXPECT_EQ(0u, Http::PendingCount());
}

TEST_F(HttpTest, BlockingGetWorksOnAnotherThread) {
    server.SetReply("/archive", HttpReply::Text("bytes"));
    HttpResponse r;
    // The main thread only waits in `join`, so nothing pumps requests and the blocking call has to
    // finish by itself. Reading `r` after the join is ordered after the worker's write.
    std::thread worker([&] { r = Http::GetBlocking(server.Url("/archive")); });
    worker.join();

    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ("bytes", r.body);
    EXPECT_EQ(server.Url("/archive"), r.url);
}

TEST_F(HttpTest, BlockingGetReportsA404) {
    // The blocking call follows the same rule as the asynchronous one: the status is kept and the
    // response still counts as failed.
    HttpResponse r = Http::GetBlocking(server.Url("/nothing"));
    EXPECT_EQ(404, r.status);
    EXPECT_FALSE(r.Ok());
}

}  // namespace
}  // namespace tw::testing

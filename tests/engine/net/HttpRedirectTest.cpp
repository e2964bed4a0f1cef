/*
 * Sends requests to a plain and a TLS server on the loopback address and checks which certificates
 * are accepted and which redirects are followed. The fixture makes a fresh certificate, starts
 * both servers and gives each its own `/final` text, so the body tells which server answered last.
 * The tests register redirects on these servers, send a request, wait for it with `Await` and then
 * look at the response and at the requests the servers recorded. The parameter tables hold the
 * redirect chains and the status codes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestCertificate.h"

namespace tw::testing {
namespace {

using test::HttpReply;
using test::LoopbackHttpServer;
using test::TestCertificate;

// A plain server and a TLS one with a certificate made for this test.
class HttpTlsTest : public ::testing::Test {
  protected:
    // The certificate comes first because the TLS server is built from it. A failed assertion ends
    // the set-up before replies are registered on a server that did not start.
    void SetUp() override {
        std::string why;
        cert = TestCertificate::Make(&why);
        ASSERT_TRUE(cert) << why;
        tls = std::make_unique<LoopbackHttpServer>(*cert);
        ASSERT_TRUE(plain.Started());
        ASSERT_TRUE(tls->Started());
        plain.SetReply("/final", HttpReply::Text("plain final"));
        tls->SetReply("/final", HttpReply::Text("tls final"));
    }
    // Runs before the members are destroyed, so requests still open are ended while both servers
    // exist.
    void TearDown() override { Http::EndAll("the test ended"); }

    // Also used for chains that start on the plain server, since a later hop may lead to the TLS
    // one.
    HttpRequest Trusting(std::string url) const {
        HttpRequest r = HttpRequest::Get(std::move(url));
        r.caFile = cert->CertFile();
        return r;
    }
    LoopbackHttpServer& Server(bool isTls) { return isTls ? *tls : plain; }

    LogCapture log;
    std::unique_ptr<TestCertificate> cert;
    LoopbackHttpServer plain;
    // Declared after `cert`, so it is destroyed before the certificate it was built from.
    std::unique_ptr<LoopbackHttpServer> tls;
};

TEST_F(HttpTlsTest, ASelfSignedServerIsRefusedUntilItsCaFileIsGiven) {
    HttpResponse refused = Await(Http::Get(tls->Url("/final")));
    EXPECT_FALSE(refused.Ok());
    // Status 0 means that no HTTP reply was received. The server's count of 0 shows that the
    // connection failed before a request was sent.
    EXPECT_EQ(0, refused.status);
    EXPECT_EQ(0u, tls->RequestCount());

    HttpResponse accepted = Await(Http::Send(Trusting(tls->Url("/final"))));
    EXPECT_TRUE(accepted.Ok()) << accepted.error;
    EXPECT_EQ("tls final", accepted.body);
    EXPECT_EQ(1u, tls->RequestCount());
}

TEST_F(HttpTlsTest, AnotherAuthorityDoesNotVouchForTheServer) {
    std::unique_ptr<TestCertificate> other = TestCertificate::Make();
    ASSERT_TRUE(other);
    HttpRequest request = HttpRequest::Get(tls->Url("/final"));
    // A valid certificate file, but not the one this server uses: giving some authority is not
    // enough.
    request.caFile = other->CertFile();

    HttpResponse r = Await(Http::Send(request));

    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(0u, tls->RequestCount());
}

TEST_F(HttpTlsTest, TheBlockingGetVerifiesTooAndTrustsTheGivenAuthority) {
    // Neither blocking call needs `Await`. The first has no CA file and must fail, the second
    // names it and must succeed.
    EXPECT_FALSE(Http::GetBlocking(tls->Url("/final")).Ok());
    HttpResponse r = Http::Fetch(Trusting(tls->Url("/final")));
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ("tls final", r.body);
}

// One chain of redirects. Either `body` or `errorPart` is set, and a null `body` selects the
// checks for a refusal.
struct RedirectCase {
    const char* name;
    bool startTls;
    // Where /go sends the client: "plain", "tls" (both to /hop or /final) or an address.
    std::vector<std::string> hops;
    const char* body;       // the final body, or null when the request is refused
    const char* errorPart;  // a part of the error text when refused
};

class HttpRedirectTest : public HttpTlsTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(HttpRedirectTest, FollowsOnlyHttpAndHttpsAndNeverLeavesHttps) {
    const RedirectCase& c = GetParam();
    // Hop i is served at /go (first) or /hop<i> of the server named before it.
    bool onTls = c.startTls;
    std::string path = "/go";
    // Registers one redirect per hop. For {"plain", "tls"} from the plain server, `/go` leads to
    // the plain `/hop1`, and `/hop1` leads to `/final` on the TLS server.
    for (size_t i = 0; i < c.hops.size(); ++i) {
        const std::string& to = c.hops[i];
        bool last = i + 1 == c.hops.size();
        std::string next = last ? "/final" : "/hop" + std::to_string(i + 1);
        std::string url = to == "plain" ? plain.Url(next) : to == "tls" ? tls->Url(next) : to;
        Server(onTls).SetReply(path, HttpReply::Redirect(url, 302));
        // The next redirect has to be registered where this one leads. A literal address counts as
        // plain, which has no effect because the table uses one only as the last hop.
        onTls = to == "tls";
        path = next;
    }
    HttpRequest request = Trusting(Server(c.startTls).Url("/go"));

    HttpResponse r = Await(Http::Send(request));

    if (c.body) {
        EXPECT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(200, r.status);
        EXPECT_EQ(c.body, r.body);
    } else {
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(std::string::npos, r.error.find(c.errorPart)) << r.error;
        // The plain server may rightly have served an earlier hop, as `/go` in
        // HttpToHttpsToHttpRefused, so only requests for `/final` are counted.
        size_t plainFinals = 0;
        for (const auto& q : plain.Requests())
            plainFinals += q.target == "/final";
        EXPECT_EQ(0u, plainFinals);  // the refused hop was never fetched
    }
}

const char* kNoFallBack = "https never falls back to http";
const char* kScheme = "only http and https";

// The lambda turns `name` into part of the test's name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRedirectTest,
    ::testing::Values(
        RedirectCase{"HttpToHttp", false, {"plain"}, "plain final", nullptr},
        RedirectCase{"HttpToHttps", false, {"tls"}, "tls final", nullptr},
        RedirectCase{"HttpsToHttps", true, {"tls"}, "tls final", nullptr},
        RedirectCase{"HttpToHttpToHttps", false, {"plain", "tls"}, "tls final", nullptr},
        RedirectCase{"HttpsToHttpRefused", true, {"plain"}, nullptr, kNoFallBack},
        RedirectCase{"HttpToHttpsToHttpRefused", false, {"tls", "plain"}, nullptr, kNoFallBack},
        RedirectCase{"HttpToFtpRefused", false, {"ftp://127.0.0.1/final"}, nullptr, kScheme},
        RedirectCase{"HttpsToFileRefused", true, {"file:///etc/hostname"}, nullptr, kScheme}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected second request for a redirect status: 302 and 303 turn the POST into a GET without
// a body, 307 and 308 repeat the method and the body.
struct MethodCase {
    const char* name;
    int status;
    const char* method;  // of the second hop
    const char* body;    // sent on the second hop
};

class HttpRedirectMethodTest : public HttpTlsTest,
                               public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpRedirectMethodTest, APostIsResentOnlyWhereTheStatusKeepsTheMethod) {
    const MethodCase& c = GetParam();
    plain.SetReply("/go", HttpReply::Redirect(plain.Url("/final"), c.status));

    HttpResponse r = Await(Http::Post(plain.Url("/go"), "{\"id\":\"7\"}", "application/json"));

    EXPECT_TRUE(r.Ok()) << r.error;
    auto requests = plain.Requests();
    // Entry 0 is the POST to `/go` and entry 1 the request to `/final`. The assertion guards the
    // indexing below.
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(c.method, requests[1].method);
    EXPECT_EQ(c.body, requests[1].body);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpRedirectMethodTest,
                         ::testing::Values(MethodCase{"Found", 302, "GET", ""},
                                           MethodCase{"SeeOther", 303, "GET", ""},
                                           MethodCase{"Temporary", 307, "POST", "{\"id\":\"7\"}"},
                                           MethodCase{"Permanent", 308, "POST", "{\"id\":\"7\"}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTlsTest, ARedirectLoopEndsWithAnError) {
    plain.SetReply("/go", HttpReply::Redirect(plain.Url("/go")));
    HttpResponse r = Await(Http::Get(plain.Url("/go")));
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(std::string::npos, r.error.find("too many redirects")) << r.error;
    // The first request plus one for each redirect followed; the redirect after that is the one
    // that ends the request with an error.
    EXPECT_EQ(static_cast<size_t>(HttpRequest::kMaxRedirects) + 1, plain.RequestCount());
}

}  // namespace
}  // namespace tw::testing

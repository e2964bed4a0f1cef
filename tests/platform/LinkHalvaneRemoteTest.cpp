/*
 * Fetches the remote ad settings from an HTTP server on the loopback address and checks what ends
 * up in the shared RemoteConfig. The fetch is a coroutine that needs application frames as well as
 * real time for the sockets, so the fixture alternates the two until it ends. The reply text is
 * logged as a warning whether or not it is usable; a good reply becomes `config.Replace`, and a
 * bad one leaves in place what was there. The rules for replies and for the request body are also
 * tested by direct calls that send nothing.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/net/Http.h"
#include "engine/serialize/JsonValue.h"
#include "game/ads/Ad.h"
#include "game/ads/AdsRegistration.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/ads/RemoteConfigPelmoraBase.h"
#include "platform/LinkHalvane.h"
#include "tests/support/LoopbackHttpServer.h"

namespace Game::Tidewend {
namespace {

using tw::test::HttpReply;
using tw::test::LoopbackHttpServer;

constexpr const char* kPath = "/adCtrl/qvd/conf";
constexpr const char* kCode = "5e8f1c2ab3d4e5f60718293a";
// The values travel as text. They become true for p1, 0.25 for p2 (percent), 180 for p3 (3 minutes
// in seconds) and 0.5 for p4 (percent).
constexpr const char* kGoodReply =
    R"({"code":0,"desc":"ok","data":{"p1":"yes","p2":"25","p3":"3","p4":"50"}})";

// Binds to port 0 so that the system picks a free port, notes the number and closes the socket.
// Nothing listens there, so a connection is refused.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Replaces the 0 in `addr` with the port that was chosen, which has to happen before the
    // socket is closed.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class LinkHalvaneRemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAdsTypes();
        ASSERT_TRUE(server.Started());
        authored = std::make_shared<RemoteConfigDefault>();
        config.Default = authored;
        config.IsGetRemote = true;
        // Refers to a member of the fixture without owning it, so TearDown has to clear it.
        RemoteConfig::GInstance = tw::Ref<RemoteConfig>(&config);
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        tw::Http::AttachTo(*app);
        host = tw::GameObject::Create("Host")->AddComponent<tw::Behaviour>();
    }
    // The application goes first, then the requests still open are ended, and then the global
    // reference to `config` is dropped before the members are destroyed.
    void TearDown() override {
        app.reset();
        tw::Http::EndAll("the test ended");
        RemoteConfig::GInstance = {};
    }

    // Runs the fetch to its end: frames, with real waits for the network between them.
    void Fetch(const std::string& url) {
        tw::Coroutine c = host->StartCoroutine(LinkHalvane::GetRemoteCfg(url, kCode));
        // At most 1000 frames with 2 ms sleeps, so a fetch that hangs fails the check below after
        // some seconds instead of blocking the run.
        for (int i = 0; i < 1000 && c.IsRunning(); ++i) {
            clock->Advance(1.0 / 60);
            app->Frame();
            // Asked again because the frame may have ended the fetch, and then no sleep is needed.
            if (c.IsRunning())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(c.IsRunning());
    }
    std::vector<std::string> Texts(tw::LogLevel level) const {
        std::vector<std::string> out;
        for (const tw::LogEntry& e : log.Entries()) {
            if (e.level == level)
                out.push_back(e.text);
        }
        return out;
    }
    // Null when there is no replacement and also when it is of another type. The object still
    // belongs to `config.Replace`.
    const RemoteConfigPelmoraBase* Installed() const {
        return dynamic_cast<const RemoteConfigPelmoraBase*>(config.Replace.get());
    }

    tw::LogCapture log;
    LoopbackHttpServer server;
    RemoteConfig config;
    // Kept apart from `config` so that a test can compare its address with Cur() to see that the
    // defaults are in force.
    std::shared_ptr<RemoteConfigDefault> authored;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    tw::Behaviour* host = nullptr;
};

TEST_F(LinkHalvaneRemoteTest, ThePostArrivesAsOneJsonObjectWithOneContentType) {
    server.SetReply(kPath, HttpReply::Text(kGoodReply));

    Fetch(server.Url(kPath));

    ASSERT_EQ(1u, server.RequestCount());
    tw::test::RecordedRequest got = server.Requests()[0];
    EXPECT_EQ("POST", got.method);
    EXPECT_EQ(kPath, got.target);
    // Compares the whole list of values, so a second Content-Type header would fail the test even
    // if the first one is right.
    EXPECT_EQ(std::vector<std::string>{"application/json"}, got.HeaderValues("Content-Type"));
    EXPECT_EQ(std::string("{\"id\":\"") + kCode + "\"}", got.body);
}

TEST_F(LinkHalvaneRemoteTest, AGoodReplyInstallsTheReplacementAndLogsIt) {
    server.SetReply(kPath, HttpReply::Text(kGoodReply));

    Fetch(server.Url(kPath));

    const RemoteConfigPelmoraBase* fetched = Installed();
    ASSERT_NE(nullptr, fetched);
    EXPECT_EQ(&config.Cur(), fetched);
    EXPECT_TRUE(fetched->mIsAntiAddiction);
    EXPECT_FLOAT_EQ(0.25f, fetched->mShowFeedProbability);
    EXPECT_FLOAT_EQ(180.0f, fetched->mAutoShowIAdInterval);
    EXPECT_FLOAT_EQ(0.5f, fetched->mAutoShowIAdProbability);
    EXPECT_TRUE(fetched->mIsAutoShowIAd);
    // The warning is "<error>, <reply>", so without an error the line begins with the comma.
    EXPECT_EQ(std::vector<std::string>{std::string(", ") + kGoodReply},
              Texts(tw::LogLevel::Warning));
    std::vector<std::string> infos = Texts(tw::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "IsAntiAddiction=True, ShowFeedProbability=0.25, IsAutoShowIAd=True, "
                        "AutoShowIAdInterval=180, AutoShowIAdProbability=0.5"),
              infos.end());
}

TEST_F(LinkHalvaneRemoteTest, TheSecondKindInterstitialReadsTheFetchedChance) {
    Ad ad;
    // Draws 0.9 and clears the log first, so the warnings returned belong to this one call.
    auto draw = [&] {
        tw::ScriptedRandom random;
        random.PushUnit(0.9f);
        log.Clear();
        ad.DoIAd2("制作界面", true);
        return Texts(tw::LogLevel::Warning);
    };
    const std::vector<std::string> refused{"DoIAd2, 随机失败"};
    EXPECT_EQ(refused, draw());  // the authored chance is 0

    // 95 becomes a chance of 0.95, which lets the draw of 0.9 pass. It is p2, the feed
    // probability, that decides here, not p4.
    server.SetReply(kPath, HttpReply::Text(R"({"data":{"p2":"95"}})"));
    Fetch(server.Url(kPath));

    EXPECT_TRUE(draw().empty());
}

TEST_F(LinkHalvaneRemoteTest, WithoutPermissionNothingIsSent) {
    config.IsGetRemote = false;
    // The server is ready with a good reply, so a request sent by mistake would show up both in
    // the count and as a replacement.
    server.SetReply(kPath, HttpReply::Text(kGoodReply));

    Fetch(server.Url(kPath));

    EXPECT_EQ(0u, server.RequestCount());
    EXPECT_EQ(nullptr, config.Replace);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LinkHalvaneRemoteTest, ATransportErrorKeepsTheDefaults) {
    Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + kPath);

    EXPECT_EQ(nullptr, config.Replace);
    EXPECT_EQ(authored.get(), &config.Cur());
    std::vector<std::string> warnings = Texts(tw::LogLevel::Warning);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("failed")) << warnings[0];
    // The line is the error, the separator and then the reply. With an empty reply, it ends in the
    // separator.
    EXPECT_EQ(", ", warnings[0].substr(warnings[0].size() - 2));  // no reply text
}

TEST_F(LinkHalvaneRemoteTest, AnHttpErrorKeepsTheDefaults) {
    // The body is the same good reply as above, so the status 500 alone is what keeps it from
    // being installed.
    server.SetReply(kPath, HttpReply::Text(kGoodReply, 500));

    Fetch(server.Url(kPath));

    EXPECT_EQ(nullptr, config.Replace);
}

struct ReplyCase {
    const char* name;
    const char* text;
    bool installs;
};

class LinkHalvaneReplyTest : public LinkHalvaneRemoteTest,
                             public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(LinkHalvaneReplyTest, ABadReplyIsLoggedAndTheEarlierReplacementStays) {
    const ReplyCase& c = GetParam();
    // Of the plain default type, so Installed() stays null unless the reply has put a fetched
    // configuration in its place.
    auto earlier = std::make_shared<RemoteConfigDefault>();
    config.Replace = earlier;

    // The empty first argument means no transport error, so the outcome depends on the text alone.
    LinkHalvane::OnRemoteCfgReply("", c.text);

    EXPECT_EQ(std::vector<std::string>{std::string(", ") + c.text}, Texts(tw::LogLevel::Warning));
    if (c.installs) {
        EXPECT_NE(nullptr, Installed());
        EXPECT_TRUE(Texts(tw::LogLevel::Error).empty());
    } else {
        EXPECT_EQ(earlier, config.Replace);
        EXPECT_EQ(1u, Texts(tw::LogLevel::Error).size());
    }
}

// One unusable value refuses the whole reply: "2.5" minutes loses the good p1, p2 and p4 too. The
// reply's own "code" does not count, so 500 with good data installs, and so does a reply without
// "data".
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkHalvaneReplyTest,
    ::testing::Values(ReplyCase{"NotJson", "<html>busy</html>", false},
                      ReplyCase{"NotAnObject", "[1,2]", false},
                      ReplyCase{"ValueOfTheWrongKind", R"({"data":{"p1":5}})", false},
                      ReplyCase{"DataOfTheWrongKind", R"({"data":"p1"})", false},
                      ReplyCase{"FractionalMinutes",
                                R"({"data":{"p1":"yes","p2":"25","p3":"2.5","p4":"50"}})", false},
                      ReplyCase{"NotANumber", R"({"data":{"p2":"nan"}})", false},
                      ReplyCase{"ErrorCodeWithGoodDataInstalls",
                                R"({"code":500,"desc":"bad","data":{"p4":"5"}})", true},
                      ReplyCase{"NoDataInstallsTheDefaults", R"({"code":0})", true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty reply counts as nothing to install even when no error is given, and then the logged
// line is the bare separator.
TEST_F(LinkHalvaneRemoteTest, AnErrorOrAnEmptyReplyChangesNothing) {
    LinkHalvane::OnRemoteCfgReply("HTTP status 502", "");
    LinkHalvane::OnRemoteCfgReply("", "");
    EXPECT_EQ(nullptr, config.Replace);
    EXPECT_EQ((std::vector<std::string>{"HTTP status 502, ", ", "}), Texts(tw::LogLevel::Warning));
}

struct BodyCase {
    const char* name;
    std::string code;
    std::string body;
};

// Needs no fixture, since the body is built from the code alone.
class LinkHalvaneBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(LinkHalvaneBodyTest, TheBodyIsOneObjectWhateverTheCode) {
    const BodyCase& c = GetParam();
    std::string body = LinkHalvane::RemoteCfgBody(c.code);
    EXPECT_EQ(c.body, body);
    tw::JsonValue parsed;
    std::string error;
    ASSERT_TRUE(tw::JsonValue::Parse(body, parsed, &error)) << error;
    // Checks the body by reading it back. An unescaped quote in the code would end the string
    // early and give a syntax error or a second member.
    ASSERT_EQ(1u, parsed.Members().size());
    const tw::JsonValue* id = parsed.Find("id");
    ASSERT_NE(nullptr, id);
    EXPECT_EQ(c.code, id->GetString());
}

// The last code closes the string and adds an "admin" member if it is pasted in as it stands. With
// its quotes escaped, the whole text stays the value of "id".
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkHalvaneBodyTest,
    ::testing::Values(BodyCase{"HexCode", kCode, std::string("{\"id\":\"") + kCode + "\"}"},
                      BodyCase{"Empty", "", "{\"id\":\"\"}"},
                      BodyCase{"QuoteAndBackslash", "a\"b\\c", "{\"id\":\"a\\\"b\\\\c\"}"},
                      BodyCase{"ObjectInjection", "x\",\"admin\":\"1",
                               "{\"id\":\"x\\\",\\\"admin\\\":\\\"1\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Tidewend

/*
 * Checks how BytedanceAd limits requests by real time, what it sends to the native bridge and
 * which events follow. An accepted request records a bridge call with a context number and raises
 * a start event; a reply carrying that number leads to the finish event. Tests call Step() after
 * Reply() before they look at the outcome. Tips, start and finish events and the caller's answer
 * share the list Events, so their order can be compared as a whole.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/BytedanceAd.h"
#include "tests/platform/PlatformTestWorld.h"

namespace Game::Tidewend::Testing {
namespace {

using Strings = std::vector<std::string>;

class BytedanceAdTest : public PlatformTestWorld {
  protected:
    // Asks for a video through the facade and notes the answer.
    void AskVideo() {
        // The answer goes into the same list as the watched events, which lets tests check that it
        // comes before the tip and the finish event.
        ad.DoVAd([this](bool bIsFinish) { Events.push_back(bIsFinish ? "paid" : "not paid"); },
                 "商店界面");
    }
    void SetUp() override {
        PlatformTestWorld::SetUp();
        Halvane::Bytedance::Initialize();
        // The facade and the fixture share one provider, so tests can go through either and still
        // meet the same time stamps.
        ad.Impl = provider;
    }
    std::shared_ptr<BytedanceAd> provider = std::make_shared<BytedanceAd>();
};

TEST_F(BytedanceAdTest, ANewProviderHasNeverRequested) {
    // A negative stamp stands for no request yet and must not count as a time. In the throttle
    // cases the first request comes at 5.0, only 6 seconds after -1, and still goes out.
    EXPECT_EQ(-1.0f, provider->VAdRequestTime);
    EXPECT_EQ(-1.0f, provider->IAdRequestTime);
    EXPECT_EQ(-1.0f, provider->IAd2RequestTime);
}

struct ThrottleCase {
    const char* name;
    double start;  // real time of the first request
    double gap;    // real seconds to the second
    bool secondGoesOut;
};

class VideoThrottleTest : public BytedanceAdTest,
                          public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(VideoThrottleTest, ASecondVideoWithinTwentySecondsIsRefusedWithATip) {
    const ThrottleCase& c = GetParam();
    Step(c.start);
    AskVideo();
    Step(c.gap);
    // Drops the start event of the first request. The bridge calls are kept, so the lists below
    // show both requests.
    Events.clear();
    AskVideo();
    if (c.secondGoesOut) {
        EXPECT_EQ(recording->Calls,
                  (Strings{"ShowRewardVideoAd(000000000, 0)", "ShowRewardVideoAd(000000000, 1)"}));
        EXPECT_EQ(Events, Strings{"VAdStart"});
    } else {
        // A refused request takes no context number and makes no bridge call; the tip is its only
        // trace. The reply below uses 1, the number it would have been given.
        EXPECT_EQ(recording->Calls, Strings{"ShowRewardVideoAd(000000000, 0)"});
        EXPECT_EQ(Events, Strings{"tip 广告在准备中，稍后再试..."});
        // The refused request never calls back, even when a reply for it comes.
        Reply("OnNativeShowRewardVideoAd", R"({"ContextId":1,"IsFinish":true})");
        Step();
        EXPECT_EQ(Events, Strings{"tip 广告在准备中，稍后再试..."});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoThrottleTest,
    ::testing::Values(ThrottleCase{"JustUnderTwenty", 5.0, 19.9, false},
                      ThrottleCase{"Twenty", 5.0, 20.0, true},
                      ThrottleCase{"OneSecond", 5.0, 1.0, false},
                      // A stamp of 0 does not count: the clock had not started.
                      ThrottleCase{"StampedAtZero", 0.0, 1.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct InterstitialCase {
    const char* name;
    bool firstIsSecondKind;
    bool secondIsSecondKind;
    double gap;
    // Bridge calls expected from both requests together, so 1 means that the second was dropped.
    int shows;
};

class InterstitialThrottleTest : public BytedanceAdTest,
                                 public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialThrottleTest, EachKindHasItsOwnTenSecondClockAndDropsSilently) {
    const InterstitialCase& c = GetParam();
    // Moves the clock off zero, so these cases do not depend on how a stamp of 0 is treated.
    Step(3.0);
    c.firstIsSecondKind ? provider->DoIAd2() : provider->DoIAd();
    Step(c.gap);
    c.secondIsSecondKind ? provider->DoIAd2() : provider->DoIAd();
    EXPECT_EQ(static_cast<size_t>(c.shows), recording->Calls.size());
    // Unlike a refused video, a dropped interstitial must not show the player a tip.
    for (const std::string& e : Events)
        EXPECT_EQ(std::string::npos, e.find("tip")) << e;
}

// Requests of different kinds go out one second apart. Within one kind, 3.0 to 12.0 is 9 seconds
// and drops the second, while 3.0 to 13.0 is exactly 10 and lets it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialThrottleTest,
    ::testing::Values(InterstitialCase{"BothKindsOneSecondApart", false, true, 1.0, 2},
                      InterstitialCase{"SecondKindThenFirst", true, false, 1.0, 2},
                      InterstitialCase{"FirstKindNineSecondsApart", false, false, 9.0, 1},
                      InterstitialCase{"SecondKindNineSecondsApart", true, true, 9.0, 1},
                      InterstitialCase{"FirstKindTenSecondsApart", false, false, 10.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
    const char* name;
    const char* reply;
    Strings events;  // after the start
};

class VideoReplyTest : public BytedanceAdTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(VideoReplyTest, ShowThenStartAndOnTheReplyCallbackTipThenFinish) {
    const ReplyCase& c = GetParam();
    Step(1.0);
    AskVideo();
    EXPECT_EQ(recording->Calls, Strings{"ShowRewardVideoAd(000000000, 0)"});
    EXPECT_EQ(Events, Strings{"VAdStart"});
    // Only what the reply causes is compared from here on.
    Events.clear();
    Reply("OnNativeShowRewardVideoAd", c.reply);
    Step();
    EXPECT_EQ(Events, c.events);
    // The reply must also end the loading state, whatever its result was.
    EXPECT_FALSE(Halvane::Bytedance::IsLoadingVAd());
}

// The error tip needs both an unfinished video and a non-empty error text, and it falls between
// the answer and the finish event. A finished video pays even when the reply carries an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoReplyTest,
    ::testing::Values(
        ReplyCase{"Finished", R"({"ContextId":0,"IsFinish":true})", {"paid", "VAdFinish"}},
        ReplyCase{"UnfinishedWithoutError",
                  R"({"ContextId":0,"IsFinish":false,"Error":""})",
                  {"not paid", "VAdFinish"}},
        ReplyCase{"UnfinishedWithError",
                  R"({"ContextId":0,"IsFinish":false,"IsError":true,"Error":"x"})",
                  {"not paid", "tip 广告显示错误[x]", "VAdFinish"}},
        ReplyCase{"FinishedWithError",
                  R"({"ContextId":0,"IsFinish":true,"Error":"x"})",
                  {"paid", "VAdFinish"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BytedanceAdTest, InterstitialsShowWithoutPlacementAndFinishOnTheirReply) {
    Step(1.0);
    provider->DoIAd();
    Step(1.0);
    provider->DoIAd2();
    // Both kinds draw context numbers from one sequence, so the second kind gets 1 here.
    EXPECT_EQ(recording->Calls, (Strings{"ShowInteractionAd(, 0)", "ShowInteractionAd(, 1)"}));
    EXPECT_EQ(Events, (Strings{"IAdStart", "IAdStart"}));
    Events.clear();
    // The replies come in reverse order to show that each is matched by its number. A failed show
    // still ends with a finish event, after its tip.
    Reply("OnNativeShowInteractionAd", R"({"ContextId":1,"IsFinish":false,"Error":"no fill"})");
    Reply("OnNativeShowInteractionAd", R"({"ContextId":0,"IsFinish":true})");
    Step();
    EXPECT_EQ(Events, (Strings{"tip 广告显示错误[no fill]", "IAdFinish", "IAdFinish"}));
}

TEST_F(BytedanceAdTest, CancelsReachTheBridgeAndLeaveTheRequestPending) {
    Step(1.0);
    AskVideo();
    ad.CancelVAd();
    ad.CancelIAd();
    ad.CancelIAd2();
    // The two interstitial kinds share one cancel call on the bridge, so it appears twice.
    EXPECT_EQ(recording->Calls, (Strings{"ShowRewardVideoAd(000000000, 0)", "CancelRewardVideoAd()",
                                         "CancelInteractionAd()", "CancelInteractionAd()"}));
    // Cancelling does not complete the request. It stays pending until the native reply arrives,
    // and the caller gets its answer only then.
    EXPECT_TRUE(Halvane::Bytedance::IsLoadingVAd());
    // The native side still answers the cancelled show.
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":false})");
    Step();
    EXPECT_EQ(Events, (Strings{"VAdStart", "not paid", "VAdFinish"}));
}

TEST_F(BytedanceAdTest, TheFacadesSecondKindReadsAFetchedReplace) {
    auto fetched = std::make_shared<RemoteConfigDefault>();
    // A probability of 1 leaves nothing to chance, so the recorded call shows that the fetched
    // configuration was read and not the default.
    fetched->mShowFeedProbability = 1.0f;
    remote.Replace = fetched;  // the authored default has 0
    Step(1.0);
    ad.DoIAd2("制作界面", true);
    EXPECT_EQ(recording->Calls, Strings{"ShowInteractionAd(, 0)"});
}

}  // namespace
}  // namespace Game::Tidewend::Testing

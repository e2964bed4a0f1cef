/*
 * Drives the ad bridge and the start-up in LinkHalvane from both ends. A test asks for an ad,
 * compares the outgoing calls kept by the recording activity, then posts the native reply as JSON
 * and steps a frame so that it is delivered. What the callbacks add to `Answers` shows which
 * request a reply completed, and the loading flags show what still waits. Replies find their
 * request by message name and ContextId, so the JSON in a test has to name the id that the earlier
 * calls produced. The LinkHalvane tests then check when ads and analytics begin.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/ads/Ad.h"
#include "platform/BytedanceAd.h"
#include "platform/LinkHalvane.h"
#include "tests/platform/PlatformTestWorld.h"

namespace Game::Tidewend::Testing {
namespace {

using Halvane::Bytedance;
using Strings = std::vector<std::string>;

class BytedanceTest : public PlatformTestWorld {
  protected:
    // The base comes first because it resets the bridges, clears the receiver instance and starts
    // the application; Initialize then works on that fresh state.
    void SetUp() override {
        PlatformTestWorld::SetUp();
        Bytedance::Initialize();
    }
    // A callback that notes "<name> <finished> <error>".
    Halvane::BytedanceAdCallback Noting(const std::string& rName) {
        // Captures the fixture by pointer, so the callback must not outlive the test. An error "x"
        // gives "video unfinished x"; an empty error adds no trailing space.
        return [this, rName](bool bIsFinish, const std::string& rError) {
            Answers.push_back(rName + (bIsFinish ? " finished" : " unfinished") +
                              (rError.empty() ? "" : " " + rError));
        };
    }
    Strings Answers;
};

TEST_F(BytedanceTest, RepliesInReverseOrderCompleteTheirOwnRequests) {
    Bytedance::ShowVAd("unit", Noting("first"));
    Bytedance::ShowVAd("unit", Noting("second"));
    EXPECT_EQ(recording->Calls,
              (Strings{"ShowRewardVideoAd(unit, 0)", "ShowRewardVideoAd(unit, 1)"}));
    // Both replies are queued in reverse order and delivered by the one Step below, so id 1
    // answers "second" before id 0 answers "first".
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":1,"IsFinish":true})");
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":false})");
    Step();
    EXPECT_EQ(Answers, (Strings{"second finished", "first unfinished"}));
    EXPECT_FALSE(Bytedance::IsLoadingVAd());
}

TEST_F(BytedanceTest, EachKindCountsFromZeroOnItsOwn) {
    Bytedance::ShowVAd("v", Noting("v0"));
    Bytedance::ShowIAd("", Noting("i0"));
    Bytedance::ShowIAd("", Noting("i1"));
    Bytedance::ShowVAd("v", Noting("v1"));
    // With one counter for both kinds the last video would carry id 3; here the videos get 0 and
    // 1, and so do the interstitials.
    EXPECT_EQ(recording->Calls, (Strings{"ShowRewardVideoAd(v, 0)", "ShowInteractionAd(, 0)",
                                         "ShowInteractionAd(, 1)", "ShowRewardVideoAd(v, 1)"}));
    EXPECT_TRUE(Bytedance::IsLoadingVAd());
    EXPECT_TRUE(Bytedance::IsLoadingIAd());
    // An interstitial's reply never pays a video of the same id.
    Reply("OnNativeShowInteractionAd", R"({"ContextId":1,"IsFinish":true})");
    Step();
    // Video v1 also waits under id 1, yet it stays silent because the message name picks the kind
    // before the id is looked up.
    EXPECT_EQ(Answers, Strings{"i1 finished"});
}

// One raw reply to a single waiting video and what must come of it. Empty `answers` means that the
// reply is dropped.
struct ReplyCase {
    const char* name;
    const char* json;
    Strings answers;
    int errors;  // log lines of a reply that is dropped
};

class BytedanceReplyTest : public BytedanceTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(BytedanceReplyTest, AReplyCompletesItsRequestOrIsDropped) {
    const ReplyCase& c = GetParam();
    // The bridge is fresh, so this request has id 0, and a case reaches it with ContextId 0 or by
    // leaving the id out.
    Bytedance::ShowVAd("unit", Noting("video"));
    Reply("OnNativeShowRewardVideoAd", c.json);
    Step();
    EXPECT_EQ(Answers, c.answers);
    // An unknown id is dropped without a log line, while a reply that cannot be read costs one
    // error.
    EXPECT_EQ(c.errors, capture.Count(tw::LogLevel::Error));
    // A dropped reply leaves the request waiting for its real one.
    EXPECT_EQ(c.answers.empty(), Bytedance::IsLoadingVAd());
}

// Missing members take defaults: no ContextId means id 0 and no IsFinish means unfinished, so "{}"
// completes the request. A member of the wrong type drops the whole reply, as in IdAsText, where
// "0" is not accepted for 0 although IsFinish is good.
INSTANTIATE_TEST_SUITE_P(
    Cases, BytedanceReplyTest,
    ::testing::Values(ReplyCase{"NotPending", R"({"ContextId":7,"IsFinish":true})", {}, 0},
                      ReplyCase{"WithoutIsFinish", R"({"ContextId":0})", {"video unfinished"}, 0},
                      ReplyCase{"EmptyObjectIsIdZero", "{}", {"video unfinished"}, 0},
                      ReplyCase{"UnfinishedWithError",
                                R"({"ContextId":0,"IsFinish":false,"Error":"x"})",
                                {"video unfinished x"},
                                0},
                      ReplyCase{"UnknownMembersIgnored",
                                R"({"ContextId":0,"IsFinish":true,"Extra":[1]})",
                                {"video finished"},
                                0},
                      ReplyCase{"NotJson", "ContextId=0", {}, 1},
                      ReplyCase{"NotAnObject", "[0,true]", {}, 1},
                      ReplyCase{"Truncated", R"({"ContextId":0,"IsFin)", {}, 1},
                      ReplyCase{"IdAsText", R"({"ContextId":"0","IsFinish":true})", {}, 1},
                      ReplyCase{"FinishAsText", R"({"ContextId":0,"IsFinish":"true"})", {}, 1},
                      ReplyCase{
                          "ErrorAsNumber", R"({"ContextId":0,"IsFinish":false,"Error":5})", {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BytedanceTest, AnAnsweredRequestIsNeverPaidTwice) {
    Bytedance::ShowVAd("unit", Noting("video"));
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":true})");
    // Both replies are queued before the frame. The first one takes the request, so the second
    // finds nothing under id 0.
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":true})");
    Step();
    EXPECT_EQ(Answers, Strings{"video finished"});
}

// The exception must neither escape Step nor leave the request pending. The second reply comes a
// frame later, so a count of 2 would mean that the request was still held after its callback had
// thrown.
TEST_F(BytedanceTest, ACallbackThatThrowsLeavesNothingForASecondReplyToPay) {
    int calls = 0;
    Bytedance::ShowVAd("unit", [&calls](bool, const std::string&) {
        ++calls;
        throw std::runtime_error("reward failed");
    });
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":true})");
    Step();
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":true})");
    Step();
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(Bytedance::IsLoadingVAd());
}

TEST_F(BytedanceTest, NoReplyComesInsideTheShowEvenFromTheDesktop) {
    // This takes the recorder away. The test posts no reply of its own from here on, so the answer
    // below comes from whatever the bridge uses with no activity set.
    Halvane::IActivity::SetCurrent(nullptr);
    Bytedance::Reset();
    Bytedance::ShowIAd("", Noting("interstitial"));
    // An answer given inside ShowIAd would already be in the list here, before a frame has run.
    EXPECT_TRUE(Answers.empty());
    Step();
    EXPECT_EQ(Answers, Strings{"interstitial unfinished"});
}

TEST_F(BytedanceTest, TheReceiverOutlivesTheLoadOfTheGameScene) {
    tw::SceneManager::RegisterScene("Enter", [](tw::Scene&) { tw::GameObject::Create("World"); });
    tw::GameObject* receiver = tw::GameObject::Find(Halvane::BytedanceNativeCallback::kObjectName);
    ASSERT_NE(nullptr, receiver);
    Step();
    EXPECT_EQ(Halvane::BytedanceNativeCallback::Instance.Get(),
              receiver->GetComponent<Halvane::BytedanceNativeCallback>());
    // The request is made before the load and answered after it, so the pending callback has to
    // survive the scene change along with the receiver.
    Bytedance::ShowVAd("unit", Noting("video"));
    tw::SceneManager::LoadSceneAsync("Enter");
    Step();
    Step();
    EXPECT_TRUE(tw::IsAlive(receiver));
    EXPECT_TRUE(Halvane::BytedanceNativeCallback::Instance);
    Reply("OnNativeShowRewardVideoAd", R"({"ContextId":0,"IsFinish":true})");
    Step();
    EXPECT_EQ(Answers, Strings{"video finished"});
    // The fixture's TearDown does not touch scene registrations, so the test removes its own.
    tw::SceneManager::UnregisterScene("Enter");
}

// The first Initialize ran in SetUp. Two log lines with one object show that the second call did
// run and reused the receiver.
TEST_F(BytedanceTest, ASecondInitializeKeepsOneReceiver) {
    Bytedance::Initialize();
    int receivers = 0;
    tw::SceneManager::ForEachObject([&receivers](tw::GameObject& go) {
        receivers += go.GetName() == Halvane::BytedanceNativeCallback::kObjectName ? 1 : 0;
        return true;
    });
    EXPECT_EQ(1, receivers);
    EXPECT_EQ(2, Count(tw::LogLevel::Info, "Halvane.Bytedance.Initialize"));
}

TEST_F(BytedanceTest, TipsFromTheNativeSideReachOnShowTips) {
    Strings tips;
    Step();
    Halvane::BytedanceNativeCallback::Instance->OnShowTips.Subscribe(
        Skerrow::Delegate<void(const std::string&)>(
            &tips, [&tips](const std::string& rText) { tips.push_back(rText); }));
    // The payload of this message is plain text, not JSON, and has to arrive unchanged.
    Reply("OnNativeShowTips", "网络不可用");
    Step();
    EXPECT_EQ(tips, Strings{"网络不可用"});
}

struct InitializeCase {
    const char* name;
    bool wait;
    int acceptsRaised;
    int analyticsStarts;
};

// Built on PlatformTestWorld rather than BytedanceTest, so the bridge has not been initialized
// beforehand and the receiver found in the test must come from LinkHalvane::Initialize.
class LinkHalvaneInitializeTest : public PlatformTestWorld,
                                  public ::testing::WithParamInterface<InitializeCase> {};

TEST_P(LinkHalvaneInitializeTest, StartsAdsAtOnceAndAnalyticsOnceConsentIsThere) {
    const InitializeCase& c = GetParam();
    // Emptied so that the provider found below can only be the one that Initialize installs.
    ad.Impl = nullptr;
    LinkHalvane::Initialize(c.wait);
    auto* provider = dynamic_cast<BytedanceAd*>(ad.Impl.get());
    ASSERT_NE(nullptr, provider);
    EXPECT_EQ(-1.0f, provider->VAdRequestTime);
    EXPECT_NE(nullptr, tw::GameObject::Find(Halvane::BytedanceNativeCallback::kObjectName));
    for (int i = 0; i < c.acceptsRaised; ++i)
        events.BroadcastPrivacyTipAccept();
    // Makes `analyticsStarts` copies of the line, so a count of 0 expects an empty list of calls.
    Strings expected(c.analyticsStarts, "InitUMeng(000000000000000000000000, AppStore)");
    EXPECT_EQ(recording->Calls, expected);
    EXPECT_EQ(c.analyticsStarts, Count(tw::LogLevel::Info, "Halvane.UMeng.InitUMeng"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkHalvaneInitializeTest,
                         ::testing::Values(InitializeCase{"ConsentStored", false, 0, 1},
                                           InitializeCase{"WaitingAndNoAccept", true, 0, 0},
                                           InitializeCase{"WaitingThenAccepted", true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using LinkHalvaneTest = PlatformTestWorld;

// Both calls wait for consent. If each of them subscribed, the single accept would start analytics
// twice.
TEST_F(LinkHalvaneTest, ASecondInitializeDoesNotStartAnalyticsTwice) {
    LinkHalvane::Initialize(true);
    LinkHalvane::Initialize(true);
    events.BroadcastPrivacyTipAccept();
    EXPECT_EQ(recording->Calls, Strings{"InitUMeng(000000000000000000000000, AppStore)"});
}

TEST_F(LinkHalvaneTest, InitCoroutineWaitsOneFrame) {
    tw::GameObject* host = tw::GameObject::Create("Host");
    auto* behaviour = host->AddComponent<tw::Behaviour>();
    tw::Coroutine c = behaviour->StartCoroutine(LinkHalvane::InitCoroutine());
    EXPECT_TRUE(c.IsRunning());
    // The step moves the clock by 0 seconds, so the coroutine waits for a frame and not for time.
    Step();
    EXPECT_FALSE(c.IsRunning());
}

}  // namespace
}  // namespace Game::Tidewend::Testing

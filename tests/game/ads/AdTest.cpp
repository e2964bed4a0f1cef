/*
 * Follows ad requests from the Ad facade to its provider, and checks the configuration that steers
 * them. A test puts a provider behind the facade, makes calls, then compares the order of effects
 * in log and the messages in capture. FakeAd answers through the event hub, so FakeAdTest also
 * notes hub events and plays the panel's part with Answer. Tests that install a local Ad or
 * RemoteConfig as the singleton, or change the resource root, undo that before they end, since
 * both are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/ads/AdsRegistration.h"
#include "game/ads/DummyAd.h"
#include "game/ads/FakeAd.h"
#include "game/ads/NoneAd.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/hub/GameEvent.h"
#include "tests/framework/core/TempResources.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;

// A provider that notes every call made through the facade.
class NotingAd : public IAd {
  public:
    // Borrowed and used unchecked: each test points it at the fixture's log before the first call.
    CallLog* Log = nullptr;
    // Answers within the call, which is why "done" stands before the facade's "Event" entry in the
    // expected logs.
    void DoVAd(VAdCallback rCallback) override {
        Log->push_back("VAd");
        if (rCallback)
            rCallback(true);
    }
    void CancelVAd() override { Log->push_back("CancelVAd"); }
    void DoIAd() override { Log->push_back("IAd"); }
    void CancelIAd() override { Log->push_back("CancelIAd"); }
    void DoIAd2() override { Log->push_back("IAd2"); }
    void CancelIAd2() override { Log->push_back("CancelIAd2"); }
    void DoEvent(const std::string& rEventName, const std::string& rRouteName) override {
        Log->push_back("Event " + rEventName + " " + rRouteName);
    }
};

// Provider calls, tips and video answers go into the one log, so a single comparison also checks
// their order relative to each other.
class AdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAdsTypes();
        world.Events().OnTips.Subscribe(Skerrow::Delegate<void(const std::string&)>(
            [this](const std::string& rText) { log.push_back("tip " + rText); }));
    }

    // Asks for a video and notes the answer.
    void AskVideo(Ad& rAd) {
        rAd.DoVAd([this](bool bIsFinish) { log.push_back(bIsFinish ? "done" : "not done"); },
                  "商店界面");
    }

    // Keeps error entries only, in the order captured. Tests that expect complete silence look at
    // capture.Entries() instead, which also holds the lower levels.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const tw::LogEntry& entry : capture.Entries()) {
            if (entry.level == tw::LogLevel::Error)
                out.push_back(entry.text);
        }
        return out;
    }

    tw::LogCapture capture;
    Testing::ItemTestWorld world;
    CallLog log;
};

TEST_F(AdTest, TheFacadeForwardsEachRequestWithItsEvent) {
    Ad ad;
    auto impl = std::make_shared<NotingAd>();
    impl->Log = &log;
    ad.Impl = impl;
    AskVideo(ad);
    ad.CancelVAd();
    ad.DoIAd("自动展示IAd");
    ad.CancelIAd();
    ad.CancelIAd2();
    // The event follows the provider's call and carries the route name given to the facade. The
    // cancels pass through without an event.
    EXPECT_EQ(log, (CallLog{"VAd", "done", "Event VAd 商店界面", "CancelVAd", "IAd",
                            "Event IAd 自动展示IAd", "CancelIAd", "CancelIAd2"}));
}

TEST_F(AdTest, WithoutAProviderNothingHappensAndNoAnswerComes) {
    Ad ad;
    AskVideo(ad);
    ad.DoIAd("自动展示IAd");
    ad.CancelVAd();
    // The callback is dropped, not called with false: AskVideo would have logged "not done".
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AdTest, TheDummyProviderAnswersAtOnceWithItsAuthoredResult) {
    struct Case {
        bool logCalls;
        bool finish;
        CallLog answers;
        std::vector<std::string> errors;
    };
    // A refused video logs its complaint even with call logging off. With logging on, the
    // complaint falls between the "VAd - False" line and the event line. The three cancels called
    // below add nothing in any row.
    const Case cases[] = {
        {false, true, {"done"}, {}},
        {false, false, {"not done"}, {"只有观看完广告才能获得奖励!"}},
        {true,
         true,
         {"done"},
         {"VAd - True", "Event(Name:VAd,商店界面)", "IAd", "IAd2", "Event(Name:IAd,x)"}},
        {true,
         false,
         {"not done"},
         {"VAd - False", "只有观看完广告才能获得奖励!", "Event(Name:VAd,商店界面)", "IAd", "IAd2",
          "Event(Name:IAd,x)"}},
    };
    for (const Case& c : cases) {
        // Packs both flags into one number: logCalls true with finish false shows as 2.
        SCOPED_TRACE(c.logCalls * 2 + c.finish);
        log.clear();
        capture.Clear();
        Ad ad;
        auto dummy = std::make_shared<DummyAd>();
        dummy->LogAPICall = c.logCalls;
        dummy->VAdIsFinish = c.finish;
        ad.Impl = dummy;
        AskVideo(ad);
        // Called on the provider directly, so the facade adds no event of its own and the explicit
        // DoEvent accounts for the last line.
        dummy->DoIAd();
        dummy->DoIAd2();
        dummy->DoEvent("IAd", "x");
        dummy->CancelVAd();
        dummy->CancelIAd();
        dummy->CancelIAd2();
        EXPECT_EQ(log, c.answers);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(AdTest, TheNoneProviderRefusesEveryVideoWithATip) {
    Ad ad;
    ad.Impl = std::make_shared<NoneAd>();
    AskVideo(ad);
    ad.DoIAd("自动展示IAd");
    // The tip comes before the answer. The interstitial request leaves no trace, neither in the
    // log nor among the captured messages.
    EXPECT_EQ(log, (CallLog{"tip 暂无广告", "not done"}));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AdTest, TheProviderIsAuthoredWithItsClassAndAnUnknownOneLeavesNone) {
    Ad ad;
    ASSERT_TRUE(
        tw::FromJson(ad, R"({"Impl":{"$type":"Game.Tidewend.DummyAd","VAdIsFinish":false}})").ok);
    auto* dummy = dynamic_cast<DummyAd*>(ad.Impl.get());
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->VAdIsFinish);
    EXPECT_FALSE(dummy->LogAPICall);
    // Writing names both fields, including LogAPICall, which the input left out and which kept its
    // default.
    EXPECT_EQ(
        tw::ToJson(ad),
        R"({"Impl":{"$type":"Game.Tidewend.DummyAd","LogAPICall":false,"VAdIsFinish":false}})");

    // The same ad is reused on purpose: it still holds the DummyAd, so a null Impl shows that an
    // unknown class clears the old provider while the load as a whole still reports ok.
    ASSERT_TRUE(tw::FromJson(ad, R"({"Impl":{"$type":"Game.Tidewend.BytedanceAd"}})").ok);
    EXPECT_EQ(ad.Impl, nullptr);
    // A class that is no provider is refused the same way.
    ASSERT_TRUE(tw::FromJson(ad, R"({"Impl":{"$type":"Game.Tidewend.Ad"}})").ok);
    EXPECT_EQ(ad.Impl, nullptr);
}

TEST_F(AdTest, TheShippedAssetLoadsWithAFakeProviderThatLogsNothing) {
    tw::Resources::Clear();
    const std::string previous = tw::Resources::Root();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    // Emptied so that Instance has to find the asset under the shipped root set above. It is
    // emptied again at the end, because the loaded asset should not serve later tests.
    Ad::GInstance = tw::Ref<Ad>();
    Ad* ad = Ad::Instance();
    ASSERT_NE(ad, nullptr);
    auto* fake = dynamic_cast<FakeAd*>(ad->Impl.get());
    ASSERT_NE(fake, nullptr);
    EXPECT_FALSE(fake->LogAPICall);
    Ad::GInstance = tw::Ref<Ad>();
    tw::Resources::Clear();
    tw::Resources::SetRoot(previous);
}

// The fake provider's video ends only when the panel answers on the hub; a stand-in for
// the main screen notes that it was asked to show the panel.
class FakeAdTest : public AdTest {
  protected:
    // gtest calls only the most derived SetUp, so the base one must be called here; without it the
    // ads types would not be registered and tips would not be logged.
    void SetUp() override {
        AdTest::SetUp();
        Note(world.Events().OnVADFakeShow, "show");
        Note(world.Events().OnVAdStart, "start");
        Note(world.Events().OnVAdFinish, "finish");
    }
    void Note(GameEvent::TEvent<>& rEvent, std::string rName) {
        // The name is captured by value because the handler outlives this call.
        rEvent.Subscribe(Skerrow::Delegate<void()>([this, rName] { log.push_back(rName); }));
    }
    // Stands in for the panel: the broadcast reaches whichever provider is listening, with true
    // for a video watched to the end.
    void Answer(bool bIsFinish) { world.Events().BroadcastVADStateChanged(bIsFinish); }
};

TEST_F(FakeAdTest, AVideoWaitsForThePanelsAnswer) {
    struct Case {
        const char* name;
        bool logCalls;
        bool answer;
        CallLog calls;
        std::vector<std::string> errors;
    };
    // Entries before the bar come from the request itself and those after it from the answer. The
    // callback runs before "finish" is raised, whether the video was watched or cancelled.
    const Case cases[] = {
        {"watched", false, true, {"show", "start", "|", "done", "finish"}, {}},
        {"cancelled", false, false, {"show", "start", "|", "not done", "finish"}, {}},
        {"watched, logged",
         true,
         true,
         {"show", "start", "|", "done", "finish"},
         {"Event(Name:VAd,商店界面)", "VAd - True"}},
        {"cancelled, logged",
         true,
         false,
         {"show", "start", "|", "not done", "finish"},
         {"Event(Name:VAd,商店界面)", "VAd - False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        capture.Clear();
        {
            // The inner scope ends the provider with each row. Its hub handler goes with it;
            // otherwise the next row's answer would reach two providers.
            Ad ad;
            auto fake = std::make_shared<FakeAd>();
            fake->LogAPICall = c.logCalls;
            ad.Impl = fake;
            AskVideo(ad);
            log.push_back("|");
            Answer(c.answer);
        }
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(FakeAdTest, ItListensOnceAndKeepsTheCallbackForALaterAnswer) {
    auto fake = std::make_shared<FakeAd>();
    Ad ad;
    ad.Impl = fake;
    EXPECT_FALSE(fake->IsInit());
    // Two requests with no answer between them. A second subscription would make the single answer
    // below log "done" twice.
    AskVideo(ad);
    AskVideo(ad);
    EXPECT_TRUE(fake->IsInit());
    EXPECT_EQ(world.Events().OnVADStateChanged.Count(), 1);
    log.clear();
    Answer(true);
    EXPECT_EQ(log, (CallLog{"done", "finish"})) << "one answer, to the last request";
    log.clear();
    Answer(false);
    EXPECT_EQ(log, (CallLog{"not done", "finish"})) << "the callback is not cleared";
}

TEST_F(FakeAdTest, CancelsAlwaysLogAndTheOtherCallsOnlyWhenAsked) {
    for (bool logCalls : {false, true}) {
        SCOPED_TRACE(logCalls);
        capture.Clear();
        // Built afresh for each pass, so neither IsInit nor the log flag carries over from the
        // quiet pass to the loud one.
        FakeAd fake;
        fake.LogAPICall = logCalls;
        fake.DoIAd();
        fake.CancelVAd();
        fake.DoIAd2();
        fake.CancelIAd();
        fake.DoEvent("IAd", "x");
        fake.CancelIAd2();
        // Cancels and other calls alternate above, so the loud list also proves that messages keep
        // the order of the calls.
        const std::vector<std::string> quiet{"CancelVAd", "CancelIAd", "CancelIAd2"};
        const std::vector<std::string> loud{"IAd",       "CancelVAd",         "IAd2",
                                            "CancelIAd", "Event(Name:IAd,x)", "CancelIAd2"};
        EXPECT_EQ(Errors(), logCalls ? loud : quiet);
        EXPECT_TRUE(fake.IsInit()) << "every call but the cancels listens";
    }
}

TEST_F(FakeAdTest, AGoneProviderLeavesNoHandlerOnTheHub) {
    {
        FakeAd fake;
        fake.DoVAd([this](bool) { log.push_back("late answer"); });
        EXPECT_EQ(world.Events().OnVADStateChanged.Count(), 1);
    }
    EXPECT_EQ(world.Events().OnVADStateChanged.Count(), 0);
    // Drops the "show" and "start" that the request noted. After that even "finish" must stay
    // away, since the provider raises it and not the panel.
    log.clear();
    Answer(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(FakeAdTest, IsAuthoredWithItsLogFlag) {
    Ad ad;
    ASSERT_TRUE(
        tw::FromJson(ad, R"({"Impl":{"$type":"Game.Tidewend.FakeAd","LogAPICall":true}})").ok);
    auto* fake = dynamic_cast<FakeAd*>(ad.Impl.get());
    ASSERT_NE(fake, nullptr);
    EXPECT_TRUE(fake->LogAPICall);
    EXPECT_FALSE(fake->IsInit()) << "listens only on first use";
    EXPECT_EQ(tw::ToJson(ad), R"({"Impl":{"$type":"Game.Tidewend.FakeAd","LogAPICall":true}})");
}

// One row of the chance test. The draws are handed out in order as the random units, and the name
// becomes part of the test name, so it may hold only letters, digits and underscores.
struct IAd2Case {
    const char* name;
    bool bRandom;
    float probability;
    std::vector<float> draws;
    bool goesOut;
};

// AdTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AdIAd2Test : public AdTest, public ::testing::WithParamInterface<IAd2Case> {};

TEST_P(AdIAd2Test, GoesOutWithTheConfiguredChance) {
    const IAd2Case& c = GetParam();
    RemoteConfig config;
    auto values = std::make_shared<RemoteConfigDefault>();
    values->mShowFeedProbability = c.probability;
    config.Default = values;
    // The singleton refers to a local object, so it is emptied right after the call, before config
    // goes out of scope.
    RemoteConfig::GInstance = tw::Ref<RemoteConfig>(&config);
    tw::ScriptedRandom random;
    for (float v : c.draws)
        random.PushUnit(v);

    Ad ad;
    auto impl = std::make_shared<NotingAd>();
    impl->Log = &log;
    ad.Impl = impl;
    ad.DoIAd2("制作界面", c.bRandom);
    RemoteConfig::GInstance = {};

    // A request that goes out reaches the provider and sends its event under the name "IAd", not
    // "IAd2". A refused one reaches neither.
    const CallLog expected = c.goesOut ? CallLog{"IAd2", "Event IAd 制作界面"} : CallLog{};
    EXPECT_EQ(log, expected);
    std::vector<std::string> warnings;
    for (const tw::LogEntry& entry : capture.Entries())
        warnings.push_back(entry.text);
    // All captured entries are compared, whatever their level: a refusal logs exactly this message
    // and a request that goes out logs nothing.
    EXPECT_EQ(warnings, c.goesOut ? std::vector<std::string>{}
                                  : std::vector<std::string>{"DoIAd2, 随机失败"});
    // Nothing left over and nothing missing: the call drew exactly the units its row gives, which
    // is none when bRandom is false.
    EXPECT_EQ(random.PendingUnits(), 0u);
    EXPECT_EQ(random.Missing(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdIAd2Test,
    ::testing::Values(IAd2Case{"NotRandomDrawsNothing", false, 0.0f, {}, true},
                      IAd2Case{"ZeroChanceTakesOnlyAZeroDraw", true, 0.0f, {0.0f}, true},
                      IAd2Case{"ZeroChanceRefusesAnyOtherDraw", true, 0.0f, {1e-6f}, false},
                      IAd2Case{"FullChanceTakesTheTopDraw", true, 1.0f, {1.0f}, true},
                      IAd2Case{"HalfChanceTakesItsEdge", true, 0.5f, {0.5f}, true},
                      IAd2Case{"HalfChanceRefusesAboveIt", true, 0.5f, {0.5000001f}, false}),
    [](const ::testing::TestParamInfo<IAd2Case>& rInfo) { return rInfo.param.name; });

TEST_F(AdTest, WithoutAProviderARandomIAd2StillDrawsAndSendsNothing) {
    RemoteConfig config;
    auto values = std::make_shared<RemoteConfigDefault>();
    values->mShowFeedProbability = 1.0f;
    config.Default = values;
    RemoteConfig::GInstance = tw::Ref<RemoteConfig>(&config);
    tw::ScriptedRandom random;
    // With a chance of 1 the draw of 0.25 passes, so the silence below comes from the absent
    // provider and not from a refusal. The unit is used up all the same, which fixes how many
    // draws later code sees.
    random.PushUnit(0.25f);
    Ad ad;
    ad.DoIAd2("任务界面", true);
    RemoteConfig::GInstance = {};
    EXPECT_EQ(random.PendingUnits(), 0u);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AdTest, TheConfigInForcePrefersTheReplacementAndIsNeverAbsent) {
    RemoteConfig config;
    auto authored = std::make_shared<RemoteConfigDefault>();
    authored->mShowFeedProbability = 0.25f;
    auto fetched = std::make_shared<RemoteConfigDefault>();
    fetched->mShowFeedProbability = 0.75f;

    // No default authored: the built-in values, and one error however often it is read.
    EXPECT_FLOAT_EQ(config.Cur().GetShowFeedProbability(), 0.0f);
    EXPECT_FLOAT_EQ(config.Cur().GetAutoShowIAdInterval(), 180.0f);
    EXPECT_EQ(Errors().size(), 1u);

    // Addresses are compared because Cur hands out the configured object itself. Default stays set
    // when Replace is added, so the second check shows precedence, and Replace is really filled
    // when the JSON is searched for it.
    config.Default = authored;
    EXPECT_EQ(&config.Cur(), authored.get());
    config.Replace = fetched;
    EXPECT_EQ(&config.Cur(), fetched.get());

    // The replacement is never saved.
    EXPECT_EQ(tw::ToJson(config).find("Replace"), std::string::npos);
}

TEST_F(AdTest, TheDefaultConfigNamesItsValuesInOrder) {
    RemoteConfigDefault values;
    // Compared as one text: booleans print as True and False, and whole floats without a decimal
    // part, as in 180. A value left out of ToString would also escape the shipped-asset
    // comparison, which relies on this text.
    EXPECT_EQ(values.ToString(),
              "IsAntiAddiction=True, ShowFeedProbability=0, IsAutoShowIAd=False, "
              "AutoShowIAdInterval=180, AutoShowIAdProbability=0");
    values.mShowFeedProbability = 0.3f;
    values.mIsAutoShowIAd = true;
    EXPECT_EQ(values.ToString(),
              "IsAntiAddiction=True, ShowFeedProbability=0.3, IsAutoShowIAd=True, "
              "AutoShowIAdInterval=180, AutoShowIAdProbability=0");
}

TEST_F(AdTest, TheShippedConfigAuthorsTheBuiltInDefaults) {
    tw::Resources::Clear();
    const std::string previous = tw::Resources::Root();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    RemoteConfig::GInstance = {};
    RemoteConfig* config = RemoteConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->IsGetRemote);
    auto* authored = dynamic_cast<RemoteConfigDefault*>(config->Default.get());
    ASSERT_NE(authored, nullptr);
    // Compares the asset with a freshly built object, so changing a built-in default without
    // changing the asset fails here.
    EXPECT_EQ(authored->ToString(), RemoteConfigDefault().ToString());
    EXPECT_EQ(config->Replace, nullptr);
    EXPECT_TRUE(Errors().empty());
    RemoteConfig::GInstance = {};
    tw::Resources::Clear();
    tw::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace Game::Tidewend

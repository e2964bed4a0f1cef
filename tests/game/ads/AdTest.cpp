#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/ads/AdsRegistration.h"
#include "game/ads/DummyAd.h"
#include "game/ads/NoneAd.h"
#include "tests/framework/core/TempResources.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;

// A provider that notes every call made through the facade.
class NotingAd : public IAd {
  public:
    CallLog* Log = nullptr;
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
    EXPECT_EQ(log, (CallLog{"VAd", "done", "Event VAd 商店界面", "CancelVAd", "IAd",
                            "Event IAd 自动展示IAd", "CancelIAd", "CancelIAd2"}));
}

TEST_F(AdTest, WithoutAProviderNothingHappensAndNoAnswerComes) {
    Ad ad;
    AskVideo(ad);
    ad.DoIAd("自动展示IAd");
    ad.CancelVAd();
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
        SCOPED_TRACE(c.logCalls * 2 + c.finish);
        log.clear();
        capture.Clear();
        Ad ad;
        auto dummy = std::make_shared<DummyAd>();
        dummy->LogAPICall = c.logCalls;
        dummy->VAdIsFinish = c.finish;
        ad.Impl = dummy;
        AskVideo(ad);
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
    EXPECT_EQ(
        tw::ToJson(ad),
        R"({"Impl":{"$type":"Game.Tidewend.DummyAd","LogAPICall":false,"VAdIsFinish":false}})");

    ASSERT_TRUE(tw::FromJson(ad, R"({"Impl":{"$type":"Game.Tidewend.BytedanceAd"}})").ok);
    EXPECT_EQ(ad.Impl, nullptr);
    // A class that is no provider is refused the same way.
    ASSERT_TRUE(tw::FromJson(ad, R"({"Impl":{"$type":"Game.Tidewend.Ad"}})").ok);
    EXPECT_EQ(ad.Impl, nullptr);
}

TEST_F(AdTest, TheShippedAssetLoadsWithADummyProviderThatGrantsVideos) {
    tw::Resources::Clear();
    const std::string previous = tw::Resources::Root();
    tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    Ad::GInstance = tw::Ref<Ad>();
    Ad* ad = Ad::Instance();
    ASSERT_NE(ad, nullptr);
    auto* dummy = dynamic_cast<DummyAd*>(ad->Impl.get());
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->VAdIsFinish);
    EXPECT_FALSE(dummy->LogAPICall);
    Ad::GInstance = tw::Ref<Ad>();
    tw::Resources::Clear();
    tw::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace Game::Tidewend

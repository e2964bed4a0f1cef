/*
 * Drives the AdAuto component frame by frame on a manual clock and checks when it asks for an
 * interstitial. SetUp points the GameEvent, Ad and RemoteConfig singletons at fixture members,
 * puts a recording provider behind the facade, then creates the application and the component.
 * Time moves only when a test calls Run. Requests land in shown, the running count is read from
 * mStartTime, and pushed random units settle the draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "game/ads/Ad.h"
#include "game/ads/AdAuto.h"
#include "game/ads/AdsRegistration.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {
namespace {

using Strings = std::vector<std::string>;

// Notes the interstitials it is asked for.
class CountingAd : public IAd {
  public:
    // Borrowed and used without a null check, so it must be set before the first request. Here it
    // points at the fixture's shown list.
    Strings* Log = nullptr;
    void DoVAd(VAdCallback) override {}
    void CancelVAd() override {}
    void DoIAd() override { Log->push_back("IAd"); }
    void CancelIAd() override {}
    void DoIAd2() override {}
    void CancelIAd2() override {}
    void DoEvent(const std::string& rName, const std::string& rRoute) override {
        Log->push_back(rName + " " + rRoute);
    }
};

// The automatic interstitials on a manual clock, reading a fetched replacement of the ad
// configuration (interval 180 s, probability 0.5; the authored default has them off).
class AdAutoTest : public ::testing::Test {
  protected:
    // The singletons are in place before the component exists, because it listens on the hub and
    // works through the facade and the configuration.
    void SetUp() override {
        RegisterAdsTypes();
        GameEvent::GInstance = tw::Ref<GameEvent>(&events);
        auto provider = std::make_shared<CountingAd>();
        provider->Log = &shown;
        ad.Impl = provider;
        Ad::GInstance = tw::Ref<Ad>(&ad);
        config.Default = std::make_shared<RemoteConfigDefault>();
        fetched = std::make_shared<RemoteConfigDefault>();
        fetched->mIsAutoShowIAd = true;
        fetched->mAutoShowIAdInterval = 180.0f;
        fetched->mAutoShowIAdProbability = 0.5f;
        config.Replace = fetched;
        RemoteConfig::GInstance = tw::Ref<RemoteConfig>(&config);
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        auto_ = tw::GameObject::Create("AdAuto")->AddComponent<AdAuto>();
    }
    // The application goes first, while the singletons are still set. They are then emptied
    // because they refer to members that die with the fixture.
    void TearDown() override {
        app.reset();
        RemoteConfig::GInstance = {};
        Ad::GInstance = {};
        GameEvent::GInstance = {};
    }
    void Run(double seconds, double dt = 1.0) {
        // The slack stops rounding from adding a frame: ten additions of 0.1 give slightly less
        // than 1.0, which would otherwise start an eleventh.
        for (double t = 0.0; t + 1e-9 < seconds; t += dt) {
            clock->Advance(dt);
            app->Frame();
        }
    }

    GameEvent events;
    Ad ad;
    RemoteConfig config;
    std::shared_ptr<RemoteConfigDefault> fetched;
    Strings shown;
    tw::ScriptedRandom random;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    AdAuto* auto_ = nullptr;
};

TEST_F(AdAutoTest, TriesOnceStrictlyAfterTheIntervalThenStartsOver) {
    // After 180 frames the count equals the interval and nothing happens. Frame 181 passes it,
    // draws 0.5 and resets the count; another 181 frames lead to the second draw, 0.51.
    random.PushUnits({0.5f, 0.51f});
    Run(180.0);
    EXPECT_TRUE(shown.empty());
    Run(1.0);
    // v equal to the probability shows.
    EXPECT_EQ(shown, (Strings{"IAd", "IAd 自动展示IAd"}));
    EXPECT_EQ(0.0f, auto_->mStartTime);
    Run(181.0);
    // v above it does not, and the count restarts all the same.
    EXPECT_EQ(2u, shown.size());
    EXPECT_EQ(0.0f, auto_->mStartTime);
    EXPECT_EQ(0u, random.PendingUnits());
}

TEST_F(AdAutoTest, StandsStillWhileThePauseHoldsGameTime) {
    // 500 clock seconds are well past the interval, yet at scale 0 they add nothing, so the later
    // 10 seconds count from zero.
    tw::Time::SetTimeScale(0.0f);
    Run(500.0);
    EXPECT_EQ(0.0f, auto_->mStartTime);
    tw::Time::SetTimeScale(1.0f);
    Run(10.0);
    EXPECT_FLOAT_EQ(10.0f, auto_->mStartTime);
}

TEST_F(AdAutoTest, CountsNothingWhenTheConfigurationTurnsItOff) {
    // The configuration shares this object through Replace, so the change takes effect without
    // installing it again.
    fetched->mIsAutoShowIAd = false;
    Run(400.0, 10.0);
    EXPECT_EQ(0.0f, auto_->mStartTime);
    EXPECT_TRUE(shown.empty());
}

TEST_F(AdAutoTest, EveryAdEventResetsItAlsoWhileDisabled) {
    for (auto raise : {&GameEvent::BroadcastVAdStart, &GameEvent::BroadcastVAdFinish,
                       &GameEvent::BroadcastIAdStart, &GameEvent::BroadcastIAdFinish}) {
        // 100 seconds stay below the interval of 180, so no attempt resets the count. Disabling
        // the component before the event shows that the reset comes from the handler, not from a
        // frame.
        Run(100.0, 10.0);
        auto_->SetEnabled(false);
        EXPECT_FLOAT_EQ(100.0f, auto_->mStartTime);
        (events.*raise)();
        EXPECT_EQ(0.0f, auto_->mStartTime);
        auto_->SetEnabled(true);
    }
    // Enabling again never doubles a subscription.
    EXPECT_EQ(1, events.OnVAdStart.Count());
    EXPECT_TRUE(shown.empty());
}

TEST_F(AdAutoTest, AnEventAfterItIsDestroyedReachesNothing) {
    Run(50.0, 10.0);
    // auto_ dangles from here on, so the remaining checks use the hub and the shown list. The 200
    // seconds that follow would be enough for an attempt if the component still ran.
    tw::Object::DestroyImmediate(auto_->GetGameObject());
    EXPECT_FALSE(events.OnVAdStart.HasHandlers());
    EXPECT_FALSE(events.OnIAdFinish.HasHandlers());
    events.BroadcastVAdStart();
    events.BroadcastIAdFinish();
    Run(200.0, 10.0);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace Game::Tidewend

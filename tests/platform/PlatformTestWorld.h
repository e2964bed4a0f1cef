#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/MessageQueue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/RemoteConfigDefault.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "platform/Bytedance.h"
#include "platform/BytedanceNativeCallback.h"
#include "platform/IActivity.h"
#include "platform/PlatformRegistration.h"
#include "platform/PlatformSetting.h"
#include "platform/UMeng.h"
#include "tests/platform/RecordingActivity.h"

namespace Game::Tidewend::Testing {

// An engine on a manual clock with the settings the bridges read held by the test, an
// in-memory preference store, and the hub's ad events and tips written to `Events` as
// "VAdStart", "tip <text>", ... Each test starts with fresh bridges.
class PlatformTestWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterPlatformTypes();
        GameEvent::GInstance = tw::Ref<GameEvent>(&events);
        Ad::GInstance = tw::Ref<Ad>(&ad);
        remote.Default = std::make_shared<RemoteConfigDefault>();
        RemoteConfig::GInstance = tw::Ref<RemoteConfig>(&remote);
        PlatformSetting::GInstance = tw::Ref<PlatformSetting>(&platform);
        GameSetting::GInstance = tw::Ref<GameSetting>(&setting);
        store = std::shared_ptr<tw::PrefsStore>(tw::PrefsStore::OpenMemory());
        tw::PlayerPrefs::SetStore(store);
        ResetBridges();
        Halvane::IActivity::SetCurrent(recording);
        Watch(events.OnVAdStart, "VAdStart");
        Watch(events.OnVAdFinish, "VAdFinish");
        Watch(events.OnIAdStart, "IAdStart");
        Watch(events.OnIAdFinish, "IAdFinish");
        events.OnTips.Subscribe(Skerrow::Delegate<void(const std::string&)>(
            [this](const std::string& rText) { Events.push_back("tip " + rText); }));
        StartApp();
    }
    void TearDown() override {
        app.reset();
        ResetBridges();
        Halvane::IActivity::SetCurrent(nullptr);
        tw::PlayerPrefs::SetStore(nullptr);
        GameSetting::GInstance = {};
        PlatformSetting::GInstance = {};
        RemoteConfig::GInstance = {};
        Ad::GInstance = {};
        GameEvent::GInstance = {};
    }
    static void ResetBridges() {
        Halvane::Bytedance::Reset();
        Halvane::UMeng::Reset();
        Halvane::BytedanceNativeCallback::Instance = nullptr;
        tw::MessageQueue::Clear();
    }
    // A new run of the application on the same storage, its wall clock at `wall`.
    void StartApp(tw::DateTime wall = tw::DateTime(2024, 1, 1)) {
        app.reset();
        clock = std::make_shared<tw::ManualTimeSource>(wall);
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
    }
    // Moves real (and, at time scale 1, game) time on and runs one frame.
    void Step(double seconds = 0.0) {
        clock->Advance(seconds);
        app->Frame();
    }
    // Frames of `dt` until `seconds` have passed.
    void Run(double seconds, double dt = 0.1) {
        for (double t = 0.0; t + 1e-9 < seconds; t += dt)
            Step(dt);
    }
    template <class TEvent>
    void Watch(TEvent& rEvent, std::string rName) {
        rEvent.Subscribe(
            Skerrow::Delegate<void()>(&rEvent, [this, rName] { Events.push_back(rName); }));
    }
    // A reply as the native side sends it, delivered on the next frame.
    static void Reply(const char* rMessage, const std::string& rJson) {
        tw::MessageQueue::Post(Halvane::BytedanceNativeCallback::kObjectName, rMessage, rJson);
    }
    int Count(tw::LogLevel level, const std::string& rText) const {
        int n = 0;
        for (const tw::LogEntry& e : capture.Entries())
            n += e.level == level && e.text == rText ? 1 : 0;
        return n;
    }

    tw::LogCapture capture;
    GameEvent events;
    Ad ad;
    RemoteConfig remote;
    PlatformSetting platform;
    GameSetting setting;
    std::shared_ptr<tw::PrefsStore> store;
    std::shared_ptr<RecordingActivity> recording = std::make_shared<RecordingActivity>();
    std::shared_ptr<tw::ManualTimeSource> clock;
    std::unique_ptr<tw::Application> app;
    std::vector<std::string> Events;
};

}  // namespace Game::Tidewend::Testing

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Math.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/hub/HubRegistration.h"
#include "game/sound/SoundRegistration.h"
#include "tests/framework/core/TempResources.h"
#include "tests/game/sound/SynthJobs.h"

namespace Game::Tidewend::Testing {

// What reached the hub's sound slots: "Synth/Click", "none" for no clip, and
// "Synth/Hit@(1, 2, 3)" for a sound at a point.
using Heard = std::vector<std::string>;

inline std::string ClipName(const tw::AudioClip* rClip) {
    return rClip ? rClip->GetName() : std::string("none");
}

inline std::string PointText(const tw::Vector3& rAt) {
    return tw::Format("({0}, {1}, {2})", rAt.x, rAt.y, rAt.z);
}

// A fresh engine on a manual clock, a silent sound service and a loaded event hub. Clips
// are made where they are asked for.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterHubTypes();
        RegisterSoundTypes();
        mResources.Write("GameEvent.json", R"({"$type":"Game.Tidewend.GameEvent"})");
        tw::AudioSettings settings;
        settings.output = tw::AudioOutput::Silent;
        tw::AudioSystem::Start(settings);
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        events = GameEvent::Instance();
        ASSERT_NE(events, nullptr);
    }
    void TearDown() override {
        app.reset();
        GameEvent::DestroyInstance();
        tw::AudioSystem::Shutdown();
    }

    // Both slots write into `heard`, as a sound player would take them.
    void Listen() {
        events->ImplDoPlaySfx = Skerrow::Delegate<void(tw::AudioClip*)>(
            &mToken, [this](tw::AudioClip* rClip) { heard.push_back(ClipName(rClip)); });
        events->ImplDoPlaySfxAtPoint = Skerrow::Delegate<void(tw::AudioClip*, const tw::Vector3&)>(
            &mToken, [this](tw::AudioClip* rClip, const tw::Vector3& rAt) {
                heard.push_back(ClipName(rClip) + "@" + PointText(rAt));
            });
    }
    // Moves real time on and runs one frame.
    void Step(double seconds = 0.0) {
        clock->Advance(seconds);
        app->Frame();
    }
    std::vector<std::string> Logged(tw::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& entry : log.Entries())
            if (entry.level == level)
                out.push_back(entry.text);
        return out;
    }

    tw::LogCapture log;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    GameEvent* events = nullptr;
    Heard heard;

  private:
    // Made before the members of derived fixtures, some of which ask for clips.
    InlineSynthJobs mInline;
    tw::testing::TempResources mResources;
    int mToken = 0;
};

}  // namespace Game::Tidewend::Testing

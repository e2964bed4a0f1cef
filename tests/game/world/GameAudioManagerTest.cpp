/*
 * Tests how the music manager picks a clip and fades to it: the sea's music by default, an
 * island's own on the island, and a rain pad while it rains. Music builds the manager with its
 * source, and frames of fixed length then let it check, fade and switch. NextClip is set while a
 * fade runs and null once it has ended, while CurrentClip changes in the middle. Random draws are
 * scripted for rain, and the sound service is silent, so results do not depend on chance or a
 * device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/render/WaterSurface.h"
#include "game/data/SharkSetting.h"
#include "game/data/WeatherSettingV1.h"
#include "game/hub/GameEvent.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/AudioSourceComponent.h"
#include "game/world/GameAudioManager.h"
#include "game/world/IslandPrefab.h"
#include "game/world/SharkManager.h"
#include "game/world/WorldControl.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// Frames of a quarter second keep every fade time exact in binary.
constexpr double kStep = 0.25;

// The content hardly matters, as the tests tell clips apart by pointer.
std::unique_ptr<tw::AudioClip> Pad(const char* rName) {
    return tw::AudioClip::FromFloat(rName, std::vector<float>(4410, 0.1f), 44100);
}

// A music object on a silent sound service: its source starts on rStart, the manager's
// sea music is the sea pad, and rain has two pads of its own.
class GameAudioManagerTest : public PlayerControllerTest {
  protected:
    void SetUp() override {
        PlayerControllerTest::SetUp();
        // The shark comes for neither the ship nor the swimming player within a test.
        auto shark = std::make_shared<SharkSetting>();
        shark->AttackBuildingRange = tw::Vector2(1.0e6f, 1.0e6f);
        shark->AttackPlayerSleepTime = 1.0e6f;
        World().GetSharkManager()->Initialize(shark);
        tw::AudioSettings settings;
        settings.output = tw::AudioOutput::Silent;
        tw::AudioSystem::Start(settings);
    }
    // The sound service is shut down last, so whatever the base tears down still has it running.
    // The scripted draws are dropped first.
    void TearDown() override {
        random.reset();
        PlayerControllerTest::TearDown();
        tw::AudioSystem::Shutdown();
    }

    // Call it once per test, as it overwrites source and music. The clips stay owned by the
    // fixture. A start clip other than the sea's makes the manager begin a fade at its first
    // check, while starting on the sea's leaves it at rest.
    GameAudioManager& Music(tw::AudioClip* rStart, float fFadeTime = 1.0f) {
        tw::GameObject* go = tw::GameObject::Create("GameAudio");
        source = go->AddComponent<AudioSourceComponent>();
        source->Clip = tw::Ref<tw::AudioClip>(rStart);
        music = go->AddComponent<GameAudioManager>();
        music->DefaultClip = tw::Ref<tw::AudioClip>(sea.get());
        music->RainClipList = {tw::Ref<tw::AudioClip>(rainA.get()),
                               tw::Ref<tw::AudioClip>(rainB.get())};
        music->FadeCurve = GameAudioManager::DipCurve();
        music->FadeTimeLength = fFadeTime;
        music->Volume = 0.8f;
        return *music;
    }

    // Rain that starts at the first decision, one second in, and lasts rKeep; the
    // decision draws rRain.
    void RainSoon(float rKeep, uint32_t rRain, std::vector<uint32_t> rLater = {}) {
        WeatherSettingV1& weather = *GameSetting::Instance()->Weather;
        // Assigns into the existing setting, so whoever already holds it sees the new values, and
        // fields not set below return to their defaults.
        weather = WeatherSettingV1();
        weather.RainPrefab = tw::Ref<tw::GameObject>(tw::GameObject::CreateTemplate("TestRain"));
        weather.RainSpaceTime = 1.0f;
        weather.RainKeepTime = rKeep;
        Spawn();
        // Created after Spawn, so that draws made while spawning use up none of the script. From
        // here the values are taken in the order pushed: island timer, rain decision, then the
        // later ones.
        random = std::make_unique<tw::ScriptedRandom>();
        random->PushUnit(0.0f);  // the world controller's island timer
        random->PushUInt(rRain);
        for (uint32_t draw : rLater)
            random->PushUInt(draw);
        auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
        control->Grid.Water = tw::Ref<tw::WaterSurface>(
            tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>());
        // Starts the world last, when setting, player, script and water are all in place.
        World().OnSpwanWorld(control);
    }

    std::unique_ptr<tw::AudioClip> sea = Pad("Sea");
    std::unique_ptr<tw::AudioClip> island = Pad("Island");
    std::unique_ptr<tw::AudioClip> rainA = Pad("RainA");
    std::unique_ptr<tw::AudioClip> rainB = Pad("RainB");
    AudioSourceComponent* source = nullptr;
    GameAudioManager* music = nullptr;
    std::unique_ptr<tw::ScriptedRandom> random;
};

// The fade starts at the first check; times are measured from there.
struct FadeCase {
    const char* name;
    float fadeTime;
    // Seconds from the start of the fade to the frame that changes the clip; endAfter is measured
    // in the same way.
    double switchAfter;
    double endAfter;
    float switchVolume;  // FadeCurve(t) x Volume in the switching frame
};

class FadeTest : public GameAudioManagerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, SwitchesAtMidFadeAndEndsAtItsEnd) {
    const FadeCase& c = GetParam();
    // Starts on the island's pad with no island about, so the manager has to fade over to the
    // sea's.
    Music(island.get(), c.fadeTime);
    Frame(kStep);
    ASSERT_EQ(music->NextClip(), sea.get()) << "away from the island: the sea's music";
    const double start = tw::Time::GameTimeAsDouble();
    // A negative value means not seen yet. If the loop runs into its limit of five seconds, it
    // stays negative and the comparison at the end fails.
    double switched = -1.0;
    double ended = -1.0;
    while (ended < 0.0 && tw::Time::GameTimeAsDouble() < start + 5.0) {
        // The state is looked at before the next frame is run, so a switch made in the very first
        // frame is recorded as 0.
        if (switched < 0.0 && music->CurrentClip() == sea.get()) {
            switched = tw::Time::GameTimeAsDouble() - start;
            EXPECT_TRUE(source->IsPlayingClip(sea.get()));
            EXPECT_FLOAT_EQ(source->GetVolume(), c.switchVolume);
            // The switch and the end of the fade take separate frames. That is why a fade without
            // length still ends at 0.25 and not at 0.
            EXPECT_EQ(music->NextClip(), sea.get()) << "nothing more in the switching frame";
        }
        if (music->NextClip() == nullptr)
            ended = tw::Time::GameTimeAsDouble() - start;
        else
            Frame(kStep);
    }
    EXPECT_DOUBLE_EQ(switched, c.switchAfter);
    EXPECT_DOUBLE_EQ(ended, c.endAfter);
}

// With one second the frames fall at 0, 0.25, 0.5 and so on: the clip changes at 0.5, where the
// curve is at 0 and the volume is 0 x 0.8 = 0, and the fade ends at 1.0. Zero and negative lengths
// switch at 0 with the full 0.8 and end one frame later.
INSTANTIATE_TEST_SUITE_P(Lengths, FadeTest,
                         ::testing::Values(FadeCase{"OneSecond", 1.0f, 0.5, 1.0, 0.0f},
                                           FadeCase{"TwoSeconds", 2.0f, 1.0, 2.0, 0.0f},
                                           // No length: at once, instead of 0 / 0.
                                           FadeCase{"NoLength", 0.0f, 0.0, 0.25, 0.8f},
                                           FadeCase{"NegativeLength", -1.0f, 0.0, 0.25, 0.8f}),
                         [](const auto& rInfo) { return std::string(rInfo.param.name); });

TEST_F(GameAudioManagerTest, RainMusicIsChosenOnceAndKeptUntilTheRainStops) {
    Music(sea.get());
    RainSoon(6.0f, 99, {1});  // the second rain pad is drawn first
    // Gets a new entry only when the clip changes, so an extra switch during the rain would show
    // as an extra entry.
    std::vector<const tw::AudioClip*> played{music->CurrentClip()};
    uint64_t drawsWhileRainPlays = 0;
    int checksWhileRainPlays = 0;
    // Rain starts at 1 s and lasts 6 s, which leaves about five seconds for the fade back to the
    // sea.
    while (tw::Time::GameTime() < 12.0f) {
        // Taken before the frame and checked against the rain again after it, so frames in which
        // the rain stops or a fade runs are not counted.
        const bool rainPlays = World().ActiveRain() && music->CurrentClip() == rainB.get() &&
                               music->NextClip() == nullptr;
        const uint64_t draws = tw::Random::DrawCount();
        Frame(kStep);
        if (rainPlays && World().ActiveRain()) {
            drawsWhileRainPlays += tw::Random::DrawCount() - draws;
            ++checksWhileRainPlays;
        }
        if (music->CurrentClip() != played.back())
            played.push_back(music->CurrentClip());
    }
    EXPECT_EQ(played, (std::vector<const tw::AudioClip*>{sea.get(), rainB.get(), sea.get()}));
    // Guards the next comparison, which would hold trivially as 0 == 0 if no such frame had
    // occurred.
    EXPECT_GT(checksWhileRainPlays, 0);
    EXPECT_EQ(drawsWhileRainPlays, static_cast<uint64_t>(checksWhileRainPlays))
        << "a rain pad is drawn at every check, even while one plays";
}

TEST_F(GameAudioManagerTest, AnEmptyRainListKeepsTheMusicWithOneWarning) {
    Music(sea.get());
    music->RainClipList.clear();
    RainSoon(100.0f, 99);
    // Four seconds cover the rain's start at 1 s and a full fade of one second, so a wrong switch
    // would have happened by now.
    RunUntil(4.0, kStep);
    ASSERT_TRUE(World().ActiveRain());
    EXPECT_EQ(music->CurrentClip(), sea.get());
    EXPECT_EQ(music->NextClip(), nullptr);
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Warning,
                                 "GameAudioManager: RainClipList is empty; rain keeps the music"));
    // The manager goes on checking while it rains, so a warning given at each check would be
    // counted many times here.
    int warnings = 0;
    for (const auto& entry : capture.Entries())
        warnings += entry.text.starts_with("GameAudioManager");
    EXPECT_EQ(warnings, 1);
}

TEST_F(GameAudioManagerTest, OnAnIslandItsSettingsMusicFadesInAndTheSeaReturnsOffIt) {
    IslandGeneratorSetting setting;
    setting.BGM = "Synth/AmbientPad#557";
    tw::GameObject* go = tw::GameObject::Create("Island");
    auto* islandPrefab = go->AddComponent<IslandPrefab>();
    islandPrefab->Setting = tw::Ref<IslandGeneratorSetting>(&setting);
    // The ground is a child of the island's object, and standing on it is what puts the player in
    // the island.
    Ground("Terrain", "IslandCollider", 0.0f, 0.0f, 1.0f, {10.0f, 1.0f, 10.0f}, go->GetTransform());
    Music(sea.get());
    Spawn();
    PlaceOn(0.0f, 1.0f, 0.0f);
    Frame(kStep);
    ASSERT_NE(player->InIsland(), nullptr);
    tw::AudioClip* bgm = AudioClipLibrary::Find(setting.BGM);
    ASSERT_NE(bgm, nullptr);
    // 1.5 s is longer than the one-second fade, so the new clip must be current and no fade may be
    // left.
    RunUntil(tw::Time::GameTimeAsDouble() + 1.5, kStep);
    EXPECT_EQ(music->CurrentClip(), bgm);
    EXPECT_EQ(music->NextClip(), nullptr);
    // Off the island, back at sea.
    player->GetTransform()->SetPosition({200.0f, 0.0f, 0.0f});
    RunUntil(tw::Time::GameTimeAsDouble() + 1.5, kStep);
    EXPECT_EQ(player->InIsland(), nullptr);
    EXPECT_EQ(music->CurrentClip(), sea.get());
}

TEST_F(GameAudioManagerTest, ARewardedVideoSilencesTheMusicButNotTheEffects) {
    Music(sea.get());
    Frame(kStep);
    ASSERT_TRUE(source->IsPlaying());
    GameEvent& events = *GameEvent::Instance();
    events.BroadcastVAdStart();
    EXPECT_FALSE(source->IsEnabled());
    EXPECT_FALSE(source->IsPlaying());
    // Effects are counted from here, so earlier ones do not matter. Both calls must still get
    // through while the music is off.
    const int shots = tw::AudioSystem::Get().GetOneShotCount();
    events.DoPlaySfx(rainA.get());
    events.DoPlaySfxAtPoint(rainB.get(), tw::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(tw::AudioSystem::Get().GetOneShotCount(), shots + 2);
    // A frame during the video shows that the manager's own update does not start the music again.
    Frame(kStep);
    EXPECT_FALSE(source->IsPlaying());
    events.BroadcastVAdFinish();
    EXPECT_TRUE(source->IsEnabled());
    EXPECT_TRUE(source->IsPlayingClip(sea.get()));
}

TEST_F(GameAudioManagerTest, DestroyedItLeavesTheSlotsAndTheVideoEvents) {
    Music(sea.get());
    Frame(kStep);
    // Destroys only the manager; its object and source remain, so the source can still be examined
    // below.
    tw::Object::DestroyImmediate(music);
    GameEvent& events = *GameEvent::Instance();
    // The manager fills these two slots while it lives. They must be empty afterwards, or a later
    // effect would call into a destroyed object.
    EXPECT_FALSE(events.ImplDoPlaySfx);
    EXPECT_FALSE(events.ImplDoPlaySfxAtPoint);
    events.BroadcastVAdStart();
    EXPECT_TRUE(source->IsEnabled()) << "no longer listening";
}

}  // namespace
}  // namespace Game::Tidewend::Testing

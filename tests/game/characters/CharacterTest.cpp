/*
 * Drives characters through simulated frames and checks how they sink and walk, space out their
 * movement sounds, align points to the ground, relay animation events and follow path corners.
 * Most tests build on CreatureTest, which supplies a manual clock, scripted random numbers, a
 * floor and its own settings object. MakeCharacter puts a walker into that world, and advancing
 * the clock makes it act. Recorders collect play times and heard events in order, so whole
 * sequences can be compared. Tables of named cases feed the sound, alignment and path tests, and
 * the path cases need no engine at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAI.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/data/DataRegistration.h"
#include "game/sound/IAudio.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// Failed rows show their names, not their bytes.
template <class C>
requires requires(const C& c) {
    // The constraint keeps this overload to the case structs; gtest prints other types from this
    // namespace in its default way instead of failing to compile on a missing name.
    c.name;
}
void PrintTo(const C& c, std::ostream* os) {
    *os << c.name;
}

// Tolerance for aligned points. The walking test allows 1e-3 instead, since its position adds up
// over several frames.
constexpr float kEpsilon = 1e-4f;

// A sound entry that notes the game time of each play.
class TimedAudio : public IAudio {
  public:
    // Both ways of playing append here, so a test sees when a sound came, whichever call the
    // character chose.
    std::vector<float> Plays;
    tw::AudioClip* Clip() override { return nullptr; }
    void Play() override { Plays.push_back(tw::Time::GameTime()); }
    void PlayAtPoint(const tw::Vector3&) override { Plays.push_back(tw::Time::GameTime()); }
};

// The base character with its move direction and water state set by the test.
class WalkingCharacter : public Character {
  public:
    bool Swimming = false;
    // Holds the character's own events and, in the relay test, the listener's too. One shared list
    // is what makes their relative order visible.
    std::vector<std::string> Heard;
    // One call lasts over many frames: the direction stays set until ResetMoveDirection clears it.
    void Walk(tw::Vector3 rDirection) { mMoveDirection = rDirection; }
    bool InWater() const override { return Swimming; }

  protected:
    void OnSelfAnimEvent(const std::string& rAnimEvent) override {
        Heard.push_back("self " + rAnimEvent);
    }
};

class CharacterTest : public CreatureTest {
  protected:
    // A character with its controller, a destructible and an animated "Model" child.
    WalkingCharacter* MakeCharacter(tw::Vector3 rPosition) {
        tw::GameObject* root = tw::GameObject::Create("Walker");
        root->GetTransform()->SetPosition(rPosition);
        root->AddComponent<tw::CharacterController>();
        auto* character = root->AddComponent<WalkingCharacter>();
        destructible = root->AddComponent<DestructibleMonsterComponent>();
        tw::GameObject* model = tw::GameObject::Create("Model", root->GetTransform());
        controller.DefaultState = "Idle";
        // Starts at 0, so a test that reads 1 while walking knows that the character wrote it.
        controller.Parameters = {{"MoveSpeed", tw::AnimatorParameterType::Float, 0.0f}};
        tw::AnimatorState idle;
        idle.Name = "Idle";
        idle.Loop = true;
        // Gives the time in seconds, the function to call and its text. The second event names a
        // function other than OnAnimEvent and must leave no trace in Heard.
        idle.Events.push_back({0.5f, "OnAnimEvent", "Footfall", ""});
        idle.Events.push_back({0.6f, "SomethingElse", "Ignored", ""});
        controller.States = {idle};
        // The animator gets the address of the fixture's own controller, so that member has to
        // outlive it. TearDown ends the app before the fixture's members are destroyed.
        model->AddComponent<tw::Animator>()->SetController(&controller);
        relay = model->AddComponent<CharacterOnAnimEvent>();
        // Spawning comes last, when the components, the "Model" child and its animator with a
        // controller are all in place. SpawnMonster keeps the same order.
        character->OnSpawn();
        return character;
    }

    tw::AnimatorController controller;
    // MakeCharacter sets this and the relay anew on each call, so they belong to the character
    // made last and are null before the first.
    DestructibleMonsterComponent* destructible = nullptr;
    CharacterOnAnimEvent* relay = nullptr;
};

TEST_F(CharacterTest, EachFrameSinksAtAConstantSpeedAndWalksAlongItsYaw) {
    // Far from the floor: nothing stops the move.
    WalkingCharacter* walker = MakeCharacter({200.0f, 10.0f, 0.0f});
    walker->MoveSpeed = 2.0f;
    destructible->Properties->MoveSpeedRate = 0.5f;
    // The walk direction set next is +z in the character's own frame; a yaw of 90 degrees makes
    // that world +x.
    walker->GetTransform()->SetRotation(tw::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    walker->Walk({0.0f, 0.0f, 1.0f});
    // The rate raises the base speed: 2 * (1 + 0.5) = 3.
    EXPECT_FLOAT_EQ(walker->FinishMoveSpeed(), 3.0f);
    // Four frames of 0.25 s make one second, so the distances below equal the speeds: x goes from
    // 200 to 203 and y from 10 to 8.
    Step(4);
    const tw::Vector3 at = walker->GetTransform()->GetPosition();
    // Gravity 2 per second, not an acceleration; forward turned to +x by the yaw.
    EXPECT_NEAR(at.y, 8.0f, 1e-3f);
    EXPECT_NEAR(at.x, 203.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    // The parameter reads 1 although the speed is 3, so it does not carry the speed itself.
    EXPECT_EQ(walker->GetAnimator()->GetFloat("MoveSpeed"), 1.0f);
    walker->ResetMoveDirection();
    // The parameter is checked after one more frame, which lets the character pass its cleared
    // direction on to the animator.
    Step();
    EXPECT_EQ(walker->GetAnimator()->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_EQ(walker->PlaneMovement(), tw::Vector3::Zero());
}

struct SoundCase {
    // Also becomes the suffix of the gtest name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    bool swimming;
    bool walking;
    // The interval draws, as units of [min, max].
    std::vector<float> draws;
    // Expected play times in game seconds, each a multiple of the 0.125 s frame because a due
    // sound waits for the next frame.
    std::vector<float> foot;
    std::vector<float> swim;
};

// Takes WithParamInterface rather than TestWithParam: the fixture already derives from
// testing::Test, and a second such base would be ambiguous.
class CharacterSoundTest : public CharacterTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(CharacterSoundTest, MoveSoundsComeAtIntervalsDrawnFromTheirRange) {
    const SoundCase& c = GetParam();
    WalkingCharacter* walker = MakeCharacter({0.0f, 1.02f, 0.0f});
    auto foot = std::make_shared<TimedAudio>();
    auto swim = std::make_shared<TimedAudio>();
    walker->FootSfx = foot;
    walker->SwimSfx = swim;
    // Only the swim range is set here. The foot range keeps the character's own values, which the
    // expected times put at 0.4 to 0.5 s.
    walker->SwimSfxIntervalMin = 0.2f;
    walker->SwimSfxIntervalMax = 0.3f;
    walker->Swimming = c.swimming;
    walker->Walk(c.walking ? tw::Vector3(1.0f, 0.0f, 0.0f) : tw::Vector3::Zero());
    for (float draw : c.draws)
        random->PushUnit(draw);
    for (int i = 0; i < 10; ++i) {
        // Half of kFrame, for finer timing. Ten frames end at 1.25 s, and since 0.125 is exact in
        // binary, the times can be compared without a tolerance.
        clock->Advance(0.125);
        app->Frame();
    }
    EXPECT_EQ(foot->Plays, c.foot);
    EXPECT_EQ(swim->Plays, c.swim);
    EXPECT_EQ(random->Missing(), 0);
}

// The first sound comes on the first frame without a wait, and each play takes one draw for the
// gap to the next. Swimming: 0.125 + 0.2 = 0.325 plays at 0.375, and 0.375 + 0.3 = 0.675 plays at
// 0.75. The last draw gives 1.325, after the final frame.
INSTANTIATE_TEST_SUITE_P(
    Sounds, CharacterSoundTest,
    ::testing::Values(
        // 0.125 + 0.4 = 0.525 -> 0.625; + 0.5 = 1.125; + 0.45 = 1.575 is past the last frame.
        SoundCase{"FootStepsOnLand", false, true, {0.0f, 1.0f, 0.5f}, {0.125f, 0.625f, 1.125f}, {}},
        // The swim range: due at 0.325, 0.675, 1.05 and 1.325.
        SoundCase{"SwimmingInWater",
                  true,
                  true,
                  {0.0f, 1.0f, 1.0f, 0.0f},
                  {},
                  {0.125f, 0.375f, 0.75f, 1.125f}},
        SoundCase{"NothingWhileStanding", false, false, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An absent layer list and an empty one differ: the first falls back to the global settings, while
// the second matches no ground at all.
struct AlignCase {
    const char* name;
    tw::Vector3 point;
    // Empty: the global settings' offset and layers.
    std::optional<std::vector<std::string>> layers;
    tw::Vector3 expected;
};

class CharacterAlignTest : public CharacterTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(CharacterAlignTest, HighAlignSceneSetsAPointOnTheGroundBelowIt) {
    const AlignCase& c = GetParam();
    // A block on the "Monster" layer, its top at y = 2.
    Solid("Block", {10.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, tw::LayerMask::NameToLayer("Monster"));
    // With its own layers a case passes a zero offset, so it expects the block's bare top at 2.
    // The others expect the floor at 0 plus the settings' offset of 0.2.
    const tw::Vector3 got = c.layers ? Character::HighAlignScene(c.point, {}, *c.layers)
                                     : Character::HighAlignScene(c.point);
    EXPECT_NEAR(got.x, c.expected.x, kEpsilon);
    EXPECT_NEAR(got.y, c.expected.y, kEpsilon);
    EXPECT_NEAR(got.z, c.expected.z, kEpsilon);
}

// The ray is 10 long and starts 10 / 3 above the point. From y = -3 it starts at 0.33 and meets
// the floor; from -12 it starts at -8.67, already below it. From y = 8 it ends at 1.33, still
// above. On a miss the point comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Points, CharacterAlignTest,
    ::testing::Values(
        AlignCase{"AboveTheGround", {1.0f, 1.0f, 2.0f}, std::nullopt, {1.0f, 0.2f, 2.0f}},
        // The ray starts a third of its length (10) above the point.
        AlignCase{"ALittleUnderTheGround", {1.0f, -3.0f, 2.0f}, std::nullopt, {1.0f, 0.2f, 2.0f}},
        AlignCase{"FarUnderTheGround", {1.0f, -12.0f, 2.0f}, std::nullopt, {1.0f, -12.0f, 2.0f}},
        AlignCase{"TooHighAboveTheGround", {1.0f, 8.0f, 2.0f}, std::nullopt, {1.0f, 8.0f, 2.0f}},
        AlignCase{"OffTheFloor", {70.0f, 1.0f, 0.0f}, std::nullopt, {70.0f, 1.0f, 0.0f}},
        AlignCase{"ThroughALayerNotListed", {10.0f, 3.0f, 0.0f}, std::nullopt, {10.0f, 0.2f, 0.0f}},
        AlignCase{"OnAListedLayerWithItsOwnOffset",
                  {10.0f, 3.0f, 0.0f},
                  std::vector<std::string>{"Monster"},
                  {10.0f, 2.0f, 0.0f}},
        AlignCase{
            "WithoutLayers", {1.0f, 1.0f, 2.0f}, std::vector<std::string>{}, {1.0f, 1.0f, 2.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses no fixture, because CreatureTest would put its own settings object, at constructor values,
// in the place of the authored one.
TEST(CharacterSettingTest, TheGroundRayOfTheAuthoredSettingsMeetsTheIslandGround) {
    RegisterDataTypes();
    GameSetting::DestroyInstance();
    tw::Resources::Clear();
    const GameSetting* setting = GameSetting::Instance();
    ASSERT_NE(setting, nullptr);
    // The comparison covers the order of the names as well as the set.
    EXPECT_EQ(setting->CharacterSpawnHightAlignLayers,
              (std::vector<std::string>{"Island", "Default", "IslandCollider"}));
    GameSetting::DestroyInstance();
}

TEST_F(CharacterTest, TheRelayHandsTextEventsToTheCharacterFirstThenToListeners) {
    WalkingCharacter* walker = MakeCharacter({200.0f, 10.0f, 0.0f});
    // Kept in a variable because the same handler is needed again to unsubscribe.
    Character::AnimEventHandler listener(
        [walker](const std::string& rEvent) { walker->Heard.push_back("listener " + rEvent); });
    walker->SubscribeAnimEvent(listener);
    // The idle state raises "Footfall" 0.5 s in, and an event of another function at 0.6 s.
    Step(3);
    EXPECT_EQ(walker->Heard, (std::vector<std::string>{"self Footfall", "listener Footfall"}));
    walker->UnsubscribeAnimEvent(listener);
    // Calls the relay directly, without a frame, so no event of the idle state can mix in. Only
    // the character's own entry is added, which makes three in all.
    relay->OnAnimEvent("HitTarget");
    EXPECT_EQ(walker->Heard.back(), "self HitTarget");
    EXPECT_EQ(walker->Heard.size(), 3u);
}

// No frame runs here, so the walker has not sunk yet. The model has no offset of its own, and its
// position is the root's, exactly (4, 10, -2).
TEST_F(CharacterTest, TheRelayPlaysClipsWhereTheModelIs) {
    MakeCharacter({4.0f, 10.0f, -2.0f});
    std::vector<std::string> played;
    events.ImplDoPlaySfxAtPoint = Skerrow::Delegate<void(tw::AudioClip*, const tw::Vector3&)>(
        [&](tw::AudioClip* rClip, const tw::Vector3& rAt) {
            played.push_back(tw::Format("{0} {1},{2},{3}", rClip->GetName(), rAt.x, rAt.y, rAt.z));
        });
    std::unique_ptr<tw::AudioClip> clip = tw::AudioClip::FromFloat("Roar", {0.0f, 0.5f}, 8000);
    relay->OnAnimEventSfx(clip.get());
    // Not a clip: nothing.
    relay->OnAnimEventSfx(destructible);
    relay->OnAnimEventSfx(nullptr);
    EXPECT_EQ(played, (std::vector<std::string>{"Roar 4,10,-2"}));
}

// One call of StepAlongPath: the inputs up to minDistance, then the expected result, index and
// point to walk to.
struct PathCase {
    const char* name;
    tw::NavMeshPathStatus status;
    std::vector<tw::Vector3> corners;
    int32_t index;
    tw::Vector3 position;
    float minDistance;
    bool arrived;
    int32_t indexAfter;
    std::optional<tw::Vector3> walkTo;
};

class CharacterPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(CharacterPathTest, OneFrameAlongAPath) {
    const PathCase& c = GetParam();
    int32_t index = c.index;
    // Starts with a point that no case expects, so an empty result proves that the call cleared it
    // rather than left it alone.
    std::optional<tw::Vector3> walkTo{tw::Vector3(9.0f, 9.0f, 9.0f)};
    EXPECT_EQ(
        CharacterAI::StepAlongPath(c.status, c.corners, index, c.position, c.minDistance, walkTo),
        c.arrived);
    // The index is passed by reference and moves on by one when a corner before the last is
    // reached. On arrival it stays as it was, even past the end.
    EXPECT_EQ(index, c.indexAfter);
    EXPECT_EQ(walkTo, c.walkTo);
}

// The last corner lies 1 higher than the others, so the cases can tell planar distance from full
// distance.
const std::vector<tw::Vector3> kCorners{{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f}};
constexpr auto kComplete = tw::NavMeshPathStatus::PathComplete;

// The limit is inclusive: at x = 4.75 the corner at 4 is 0.75 away, which counts as reached for a
// minimum of 0.75 but not for 0.7. These values are exact in binary, so the equal case does not
// hang on rounding.
INSTANTIATE_TEST_SUITE_P(
    Steps, CharacterPathTest,
    ::testing::Values(PathCase{"InvalidPathArrivesAtOnce",
                               tw::NavMeshPathStatus::PathInvalid,
                               kCorners,
                               0,
                               {2.0f, 0.0f, 0.0f},
                               0.8f,
                               true,
                               0,
                               std::nullopt},
                      PathCase{"ValidPathWithoutCornersArrives",
                               kComplete,
                               {},
                               0,
                               {2.0f, 0.0f, 0.0f},
                               0.8f,
                               true,
                               0,
                               std::nullopt},
                      PathCase{"PartialPathWithoutCornersArrives",
                               tw::NavMeshPathStatus::PathPartial,
                               {},
                               0,
                               {2.0f, 0.0f, 0.0f},
                               0.8f,
                               true,
                               0,
                               std::nullopt},
                      // Reached: the next corner from the next frame on, no new direction now.
                      PathCase{"ReachedCornerMovesOnKeepingTheDirection",
                               kComplete,
                               kCorners,
                               0,
                               {0.5f, 0.0f, 0.0f},
                               0.8f,
                               false,
                               1,
                               std::nullopt},
                      PathCase{"ReachedAtExactlyTheMinimumDistance",
                               kComplete,
                               kCorners,
                               1,
                               {4.75f, 0.0f, 0.0f},
                               0.75f,
                               false,
                               2,
                               std::nullopt},
                      PathCase{"JustBeyondTheMinimumDistanceWalksOn",
                               kComplete,
                               kCorners,
                               1,
                               {4.75f, 0.0f, 0.0f},
                               0.7f,
                               false,
                               1,
                               tw::Vector3(4.0f, 0.0f, 0.0f)},
                      PathCase{"BetweenCornersWalksToTheCurrentOne",
                               kComplete,
                               kCorners,
                               1,
                               {2.0f, 0.0f, 0.0f},
                               0.8f,
                               false,
                               1,
                               tw::Vector3(4.0f, 0.0f, 0.0f)},
                      // Heights do not count: the last corner is 5 above, 0.5 across.
                      PathCase{"LastCornerReachedPlanarArrives",
                               kComplete,
                               kCorners,
                               2,
                               {4.5f, 6.0f, 4.0f},
                               0.8f,
                               true,
                               2,
                               std::nullopt},
                      PathCase{"IndexPastTheEndArrives",
                               kComplete,
                               kCorners,
                               3,
                               {2.0f, 0.0f, 0.0f},
                               0.8f,
                               true,
                               3,
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Tidewend::Testing

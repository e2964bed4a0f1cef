#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/characters/CharacterPlayer.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// What the attack button does at a moment of game time.
struct Press {
    double at;
    enum Kind { Down, Up, Tap } kind;
};

struct UseCase {
    const char* name;
    float rate;  // the finished attack-speed rate
    std::vector<Press> presses;
    double until;
    // Game times of the uses that a press starts, each within a frame.
    std::vector<float> pressed;
    // Uses repeated while held: how many follow the pressed ones, and the least time
    // between two (a frame more at most: a use waits for the first frame past it).
    int repeats = 0;
    float interval = 0.0f;
};

void PrintTo(const UseCase& rCase, std::ostream* rOut) {
    *rOut << rCase.name;
}

class ToolUseTest : public PlayerControllerTest, public ::testing::WithParamInterface<UseCase> {
  protected:
    static constexpr double kStep = 0.05;

    void SetRate(float fRate) {
        world.Setting().PlayerDefaultProperties->AttackSpeedRate = fRate - 1.0f;
        Player().RefreshProperties();
    }

    // Runs frames of kStep, pressing and releasing at the case's times (before the frame
    // whose time reaches them, as input comes before the updates).
    void Play(const std::vector<Press>& rPresses, double rUntil) {
        size_t next = 0;
        while (tw::Time::GameTimeAsDouble() + kStep * 0.5 < rUntil) {
            const double frameTime = tw::Time::GameTimeAsDouble() + kStep;
            while (next < rPresses.size() && rPresses[next].at <= frameTime + 1e-9) {
                switch (rPresses[next].kind) {
                    case Press::Down:
                        player->OnBeginAttack();
                        break;
                    case Press::Up:
                        player->OnEndAttack();
                        break;
                    case Press::Tap:
                        player->OnAttack();
                        break;
                }
                ++next;
            }
            Frame(kStep);
        }
    }
};

TEST_P(ToolUseTest, UsesTheHeldToolAsThePressesAndTheCoolDownAllow) {
    const UseCase& c = GetParam();
    Spawn();
    HoldTool();
    SetRate(c.rate);
    Play(c.presses, c.until);
    ASSERT_EQ(uses.size(), c.pressed.size() + static_cast<size_t>(c.repeats))
        << ::testing::PrintToString(uses);
    for (size_t i = 0; i < c.pressed.size(); ++i)
        EXPECT_NEAR(uses[i], c.pressed[i], kStep + 1e-4f) << "use " << i;
    for (size_t i = c.pressed.size(); i < uses.size(); ++i) {
        const float gap = uses[i] - uses[i - 1];
        EXPECT_GE(gap, c.interval - 1e-4f) << "use " << i;
        EXPECT_LE(gap, c.interval + kStep + 1e-4f) << "use " << i;
    }
    // The hold runs every frame the tool is held.
    EXPECT_GT(CountingHold::Holds, 0);
}

// A press at T reaches the player between the frames of T - 0.05 and T, so the cool-down
// is measured from the earlier frame's time, and a use it allows happens in the frame of T.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolUseTest,
    ::testing::Values(
        // 1 s over 1.25: every 0.8 s while held.
        UseCase{"HeldAtRateOneAndAQuarterUsesEveryPointEightSeconds",
                1.25f,
                {{1.0, Press::Down}},
                3.6,
                {1.0f},
                3,
                0.8f},
        UseCase{"HeldAtRateOneUsesEverySecond", 1.0f, {{1.0, Press::Down}}, 3.4, {1.0f}, 2, 1.0f},
        // Released and pressed again within the cool-down: nothing early; the held button
        // uses when the cool-down ends.
        UseCase{"AnEarlyPressWaitsForTheCoolDown",
                1.0f,
                {{1.0, Press::Down}, {1.2, Press::Up}, {1.4, Press::Down}},
                2.3,
                {1.0f},
                1,
                1.0f},
        UseCase{"AnEarlyPressReleasedBeforeTheCoolDownEndsUsesNothing",
                1.0f,
                {{1.0, Press::Down}, {1.2, Press::Up}, {1.4, Press::Down}, {1.6, Press::Up}},
                3.0,
                {1.0f}},
        // After the cool-down a tap uses in the next frame, although released at once; a
        // tap within it uses nothing.
        UseCase{"ATapAfterTheCoolDownUsesAtTheNextFrame",
                1.0f,
                {{1.5, Press::Tap}, {2.0, Press::Tap}, {2.7, Press::Tap}},
                3.5,
                {1.5f, 2.7f}},
        // The cool-down stamp starts at 0: a press within the first second waits.
        UseCase{
            "APressInTheFirstSecondWaitsForTheCoolDown", 1.0f, {{0.5, Press::Down}}, 1.3, {1.0f}},
        UseCase{"NothingIsUsedWithoutAPress", 1.0f, {}, 2.0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolUseTest, TheFirstFrameWithAToolInHandUsesNothing) {
    HoldTool();
    Spawn();  // its first frame drives the tool already
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(CountingHold::Holds, 1);
}

TEST_F(ToolUseTest, ARateOfZeroOrLessUsesTheToolsOwnCoolDownAndSaysSoOnce) {
    Spawn();
    HoldTool();
    SetRate(0.0f);
    Play({{1.0, Press::Down}}, 2.5);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_GE(uses[1] - uses[0], 1.0f - 1e-4f);
    EXPECT_LE(uses[1] - uses[0], 1.0f + kStep + 1e-4f);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 1)
        << "the rate is reported once, not every frame";
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error,
                                 "CharacterPlayer: attack-speed rate 0 is not positive; the "
                                 "tool's own cool-down applies"));
}

TEST_F(ToolUseTest, AReleaseWhileControlIsTakenAwayStillStopsTheTool) {
    Spawn();
    HoldTool();
    Play({{1.0, Press::Down}}, 1.5);
    ASSERT_EQ(uses.size(), 1u);
    // A panel opens: control goes, and the button is let go meanwhile.
    World().AllowControl = false;
    player->OnEndAttack();
    Play({}, 4.0);
    EXPECT_EQ(uses.size(), 1u) << "the tool went on using itself";
    // Nor does a press count while control is away.
    player->OnBeginAttack();
    Play({}, 5.5);
    EXPECT_EQ(uses.size(), 1u);
}

TEST_F(ToolUseTest, WithoutAHoldBehaviourNothingRuns) {
    Spawn();
    ItemSlot& slot = *Player().QuickSlotList[2];
    slot.Fill(kWood, 1);  // a material: no behaviour
    Player().DoSelectItem(&slot);
    Play({{0.5, Press::Down}}, 2.0);
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(CountingHold::Holds, 0);
}

}  // namespace
}  // namespace Game::Tidewend::Testing

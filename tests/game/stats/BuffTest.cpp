/*
 * Drives a Buff with a hand-stepped clock and checks when it turns active and inactive. The
 * fixture installs its clock before each test, and Frame advances it and then begins a new frame,
 * so each Update that follows works at a known game time. NotingBuff records both callbacks in
 * order, which lets a test check the transitions as well as the IsActive state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "game/stats/Buff.h"

namespace Game::Tidewend {
namespace {

class NotingBuff : public Buff {
  public:
    std::vector<std::string> calls;
    void OnActive() override { calls.push_back("on"); }
    void OnDeactive() override { calls.push_back("off"); }
};

class BuffTest : public ::testing::Test {
  protected:
    void SetUp() override { tw::Time::Reset(clock); }
    void TearDown() override { tw::Time::Reset(std::make_shared<tw::ManualTimeSource>()); }
    // Moves game time on by one frame of `seconds`.
    void Frame(double seconds) {
        clock->Advance(seconds);
        tw::Time::BeginFrame();
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
};

TEST_F(BuffTest, WaitsItsDelayThenRepeatsWithOneInactiveUpdateBetween) {
    NotingBuff buff;
    buff.TDelay = 1.0f;
    buff.TLength = 2.0f;
    buff.Update();
    EXPECT_TRUE(buff.calls.empty()) << "not initialised";

    Frame(1.0);
    buff.Initialize();
    std::vector<bool> active;
    // The updates fall 0.5 s to 4.0 s after Initialize. The delay ends at 1.0 and the length at
    // 3.0, and the update at 3.5 activates again without waiting out a second delay.
    for (int i = 0; i < 8; ++i) {
        Frame(0.5);
        buff.Update();
        active.push_back(buff.IsActive());
    }
    // Active at 1 s after Initialize, off 2 s later, on again at the next update.
    EXPECT_EQ(active, (std::vector<bool>{false, true, true, true, true, false, true, true}));
    EXPECT_EQ(buff.calls, (std::vector<std::string>{"on", "off", "on"}));
}

TEST_F(BuffTest, NoDelayActivatesAtTheFirstUpdateAndDeactiveEndsIt) {
    Frame(3.0);
    NotingBuff buff;
    buff.TDelay = 0.0f;
    buff.TLength = 10.0f;
    buff.Initialize();
    buff.Update();
    EXPECT_TRUE(buff.IsActive());
    // The buff is already active, so this call adds no second "on", and the repeated Deactive
    // below adds no second "off".
    buff.Active();
    buff.Deactive();
    buff.Deactive();
    EXPECT_FALSE(buff.IsActive());
    EXPECT_EQ(buff.calls, (std::vector<std::string>{"on", "off"}));
}

}  // namespace
}  // namespace Game::Tidewend

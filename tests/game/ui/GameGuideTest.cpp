/*
 * Tests how the guide starts, advances, ends and gives way to a forced step. Progress lives in the
 * player's GuideStep, while the guide itself is a singleton that the fixture drops before and
 * after each test. Tests call Update by hand to move the guide on, and Start must come first,
 * since Update does nothing before it. The shared log shows the order of change, completion, enter
 * and leave.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/hub/IGuide.h"
#include "game/ui/GameGuide.h"
#include "game/ui/GuideStepCreateBuilding.h"
#include "game/ui/GuideStepForceTask.h"
#include "game/ui/GuideStepGetFloating.h"
#include "game/world/MWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// A forced step that completes when told and notes its enter and leave.
class NotingStep : public GuideStepBase {
  public:
    explicit NotingStep(CallLog& rLog) : mLog(rLog) {}
    // Set by the test; the guide sees it through IsCompleted at its next Update.
    bool Done = false;
    bool IsCompleted() const override { return Done; }
    void OnEnter() override { mLog.push_back("force enter"); }
    void OnLeave() override { mLog.push_back("force leave"); }

  private:
    CallLog& mLog;
};

class GameGuideTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameGuide::GInstance.reset();
        Watch(world.Events().OnGuideChanged, "changed");
        Watch(world.Events().OnGuideCompleted, "completed");
        Player();  // the starter tools' pick-up sounds come before every test
        log.clear();
    }
    void TearDown() override {
        GameGuide::GInstance.reset();
        PlayerTest::TearDown();
    }

    GameGuide& Guide() { return *GameGuide::Instance(); }
    // Searching for "uide" matches both "guide start" and "OnGuideStart", which differ in the case
    // of the first letter.
    std::vector<std::string> Infos() const {
        std::vector<std::string> lines;
        for (const tw::LogEntry& entry : capture.Entries()) {
            if (entry.level == tw::LogLevel::Info && entry.text.find("uide") != std::string::npos)
                lines.push_back(entry.text);
        }
        return lines;
    }
    // Completes the current step the way the main screen's touches do.
    void CompleteCurrent() {
        // A cast to a type that does not fit gives null and is skipped. The building step still
        // needs one second of game time after DoCompleted; the others have their state set to
        // Completed directly.
        GuideStepBase* step = Guide().CurStep();
        if (auto* create = dynamic_cast<GuideStepCreateBuilding*>(step))
            create->DoCompleted();
        if (auto* floating = dynamic_cast<GuideStepGetFloating*>(step))
            floating->State = ECreateBuildingStep::Completed;
        if (auto* task = dynamic_cast<GuideStepForceTask*>(step))
            task->State = EForceTaskStep::Completed;
    }
};

TEST_F(GameGuideTest, TheWorldReachesTheGuideThroughTheHub) {
    EXPECT_EQ(IGuide::Get(), static_cast<IGuide*>(&Guide()));
    // Indexes 0 to 3 are the tutorial's steps, and index 4 is the end marker.
    EXPECT_EQ(Guide().GSteps.size(), 5u);
    EXPECT_FALSE(Guide().IsStart());
}

TEST_F(GameGuideTest, ACompleteTutorialOnlyLogsItsStartAndKeepsTheCamera) {
    // 4 is the index of the end marker, so Start has no step to run and the camera stays with the
    // player.
    Player().GuideStep = 4;
    Guide().Start();
    EXPECT_TRUE(Guide().IsStart());
    EXPECT_TRUE(Guide().IsAllCompleted());
    EXPECT_EQ(Infos(), (std::vector<std::string>{"guide start: 4"}));
    EXPECT_TRUE(MWorld::Instance()->AllowControlCamera);
    Guide().Update();
    EXPECT_EQ(Player().GuideStep, 4);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameGuideTest, AnInterruptedTutorialStartsOverAndStepsThroughToTheEnd) {
    Player().GuideStep = 2;
    Guide().Update();  // nothing before the start
    EXPECT_EQ(Player().GuideStep, 2);
    Guide().Start();
    Guide().Start();  // once per run
    // The first line shows the saved step, 2, and the second the step that was entered, 0. The
    // second Start adds no lines.
    EXPECT_EQ(Infos(), (std::vector<std::string>{"guide start: 2", "OnGuideStart: 0"}));
    EXPECT_EQ(Player().GuideStep, 0);
    EXPECT_FALSE(MWorld::Instance()->AllowControlCamera);
    auto* create = dynamic_cast<GuideStepCreateBuilding*>(Guide().CurStep());
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->State, ECreateBuildingStep::SelectQuickItem) << "entered";

    // The piece step completes one second after the piece was placed.
    create->DoCompleted();
    // Half of the one-second delay: the guide must not advance yet. The next half second completes
    // it.
    Frame(0.5);
    Guide().Update();
    EXPECT_EQ(Player().GuideStep, 0);
    Frame(0.5);
    // Clears the dirty mark first, so the check below proves that the step change set it.
    Player().OnDirtyUpdate();
    Guide().Update();
    EXPECT_EQ(Player().GuideStep, 1);
    EXPECT_TRUE(Player().IsDirty()) << "the step is saved with the player";
    auto* floating = dynamic_cast<GuideStepGetFloating*>(Guide().CurStep());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->State, ECreateBuildingStep::SelectQuickItem);

    // Takes the guide from step 1 to 4. Reaching 2 and 3 is reported as changed, while reaching 4
    // is reported as completed instead.
    for (int i = 0; i < 3; ++i) {
        CompleteCurrent();
        Guide().Update();
    }
    EXPECT_EQ(log, (CallLog{"changed 1", "changed 2", "changed 3", "completed"}));
    EXPECT_EQ(Player().GuideStep, 4);
    EXPECT_TRUE(Guide().IsAllCompleted());
    EXPECT_TRUE(MWorld::Instance()->AllowControlCamera);
    Guide().Update();
    EXPECT_EQ(Player().GuideStep, 4) << "the end marker never completes";
}

TEST_F(GameGuideTest, AForcedStepFreezesTheTutorialUntilItCompletes) {
    Guide().Start();
    // The building step is made ready to complete before the forced step begins, so the forced
    // step alone is what holds GuideStep at 0.
    CompleteCurrent();
    Frame(1.0);
    auto forced = std::make_shared<NotingStep>(log);
    Guide().DoForceStep(forced);
    Guide().Update();
    EXPECT_EQ(Player().GuideStep, 0);
    forced->Done = true;
    Guide().Update();
    EXPECT_EQ(Guide().ForceStep, nullptr);
    EXPECT_EQ(Player().GuideStep, 0) << "the frame that ends the forced step does no more";
    // The tutorial step finished in the meantime is taken up one Update later.
    Guide().Update();
    EXPECT_EQ(Player().GuideStep, 1);
    EXPECT_EQ(log, (CallLog{"force enter", "force leave", "changed 1"}));

    // A new forced step makes the running one leave first.
    log.clear();
    Guide().DoForceStep(std::make_shared<NotingStep>(log));
    // Passing null ends the running step without entering a new one, so a single enter and leave
    // pair is logged.
    Guide().DoForceStep(nullptr);
    EXPECT_EQ(log, (CallLog{"force enter", "force leave"}));
}

}  // namespace
}  // namespace Game::Tidewend

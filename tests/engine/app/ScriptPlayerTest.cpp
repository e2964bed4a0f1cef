/*
 * Runs short scripts through a ScriptPlayer on an Application and checks what reaches the game, in
 * which order and in which frame. The Recorder, the registered actions and a step callback write
 * through Note into one shared trace, which is then mostly compared as a whole, so an extra or
 * misplaced event fails too. Each test creates the Application before its player, then runs
 * frames. The trace and the input registries outlive a single test, so the fixture clears them.
 */
#include "engine/app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ScriptActions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputAdapter.h"
#include "engine/input/PlayerControls.h"

namespace tw {
namespace {

// One list for the whole process, returned by reference. It keeps its lines from test to test
// until SetUp empties it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

// Puts the current frame number in front, giving entries such as "f2 begin"; the first frame a
// test runs is f1.
void Note(const std::string& what) {
    Trace().push_back(Format("f{0} {1}", Time::FrameCount(), what));
}

// Writes down the controls it receives and its own updates, with the frame.
class Recorder : public Behaviour, public IPlayerControls {
  public:
    void OnMove(const InputValue& v) override {
        Note(Format("move {0} {1}", v.Get().x, v.Get().y));
    }
    void OnLook(Vector2 d) override { Note(Format("look {0} {1}", d.x, d.y)); }
    void OnBeginAttack() override { Note("begin"); }
    void OnEndAttack() override { Note("end"); }

  protected:
    // Registers in Awake, so a Recorder that is disabled right after AddComponent still receives
    // controls while its own fixed and update lines stay out of the trace.
    void Awake() override { PlayerControls::Register(this); }
    // Takes itself off the list before the object is gone, as PlayerControls was handed a plain
    // pointer to it.
    void OnDestroy() override { PlayerControls::Unregister(this); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
};

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value; a text that
// does not parse is reported and the test goes on with an empty script. The name "test.txt" is
// what the log messages checked below begin with.
InputScript Script(const char* text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, "test.txt", script, error)) << error;
    return script;
}

class ScriptPlayerTest : public ::testing::Test {
  protected:
    // Clears the same registries as TearDown, so that a test does not depend on what ran earlier
    // in the same program.
    void SetUp() override {
        Trace().clear();
        Input::Reset();
        PlayerControls::Clear();
        ScriptActions::Clear();
    }
    void TearDown() override {
        ScriptActions::Clear();
        PlayerControls::Clear();
        Input::Reset();
    }
    // Every frame a quarter second, fixed steps as long.
    static AppOptions QuarterSeconds() {
        AppOptions o;
        o.headless = true;
        o.fixedDt = 0.25;
        return o;
    }
    LogCapture log;
};

// Frame n covers script times up to and including n * 0.25 s. So 0.25 still fires in frame 1,
// 0.2500001 waits for frame 2, and 1 fires in frame 4. In each frame the script's lines come
// before the fixed step and the update.
TEST_F(ScriptPlayerTest, ActionsFireBeforeTheUpdatesOfTheFrameThatReachesTheirTime) {
    Application app(QuarterSeconds());
    // With the fixed step as long as the frame, each frame holds exactly one "fixed" entry, which
    // the expected trace relies on.
    Time::SetFixedDeltaTime(0.25f);
    GameObject::Create("Player")->AddComponent<Recorder>();
    ScriptPlayer player(app, Script("0 move 0 1\n"
                                    "0.25 look 3 4\n"
                                    "0.2500001 attack down\n"
                                    "0.5 attack up\n"
                                    "1 attack tap\n"));
    app.Run(4);
    EXPECT_EQ(
        (std::vector<std::string>{"f1 move 0 1", "f1 look 3 4", "f1 fixed", "f1 update", "f2 begin",
                                  "f2 end", "f2 fixed", "f2 update", "f3 fixed", "f3 update",
                                  "f4 begin", "f4 end", "f4 fixed", "f4 update"}),
        Trace());
    EXPECT_TRUE(player.Finished());
    // Counts script lines, not the calls they cause: the tap is one line although it gives both a
    // begin and an end.
    EXPECT_EQ(5u, player.FiredCount());
    EXPECT_EQ(Vector2(0, 1), player.MoveValue());
}

TEST_F(ScriptPlayerTest, ALongFrameFiresEverythingItPassedInOrder) {
    // Time from this source moves only when the test advances it, which allows frames of uneven
    // length.
    auto clock = std::make_shared<ManualTimeSource>();
    Application app(AppOptions{}, clock);
    GameObject::Create("Player")->AddComponent<Recorder>()->SetEnabled(false);
    ScriptPlayer player(app, Script("0.5 look 1 0\n"
                                    "1 move 1 0\n"
                                    "1.5 look 2 0\n"
                                    "2.2 look 3 0\n"
                                    "2.2000001 look 4 0\n"));
    for (double step : {0.1, 2.0, 0.1}) {
        clock->Advance(step);
        app.Frame();
    }
    EXPECT_EQ(
        (std::vector<std::string>{"f2 look 1 0", "f2 move 1 0", "f2 look 2 0", "f3 look 3 0"}),
        Trace());
    EXPECT_FALSE(player.Finished());
}

// Script time follows the length of the frames and not the scaled game time; otherwise a script
// that pauses the game could never reach its own resume line.
TEST_F(ScriptPlayerTest, WhileTheGameIsPausedTheScriptRunsOnTheFramesTime) {
    Application app(QuarterSeconds());
    GameObject::Create("Player")->AddComponent<Recorder>()->SetEnabled(false);
    ScriptActions::Register("pause", [] { Time::SetTimeScale(0.0f); });
    ScriptActions::Register("resume", [] { Time::SetTimeScale(1.0f); });
    ScriptPlayer player(app, Script("0.25 key pause\n"
                                    "0.5 look 1 0\n"
                                    "0.75 key resume\n"
                                    "1 look 2 0\n"));
    app.Run(4);
    // The time scale is global and the fixture does not restore it, so it is put back here even if
    // the resume line did not fire.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ((std::vector<std::string>{"f2 look 1 0", "f4 look 2 0"}), Trace())
        << "a paused game still gets the lines that answer it";
    EXPECT_TRUE(player.Finished());
    // The pause fires in frame 1, whose time has already been counted, and the resume in frame 3,
    // so frames 2 and 3 add nothing and 1 and 4 add 0.25 s each.
    EXPECT_DOUBLE_EQ(Time::GameTimeAsDouble(), 0.5) << "two of the four frames were paused";
}

TEST_F(ScriptPlayerTest, HeadlessTheGamepadOfPadLinesBecomesThePlayersControls) {
    Application app(QuarterSeconds());
    GameObject::Create("Player")->AddComponent<Recorder>()->SetEnabled(false);
    ScriptPlayer player(app, Script("0.25 pad lefty 1\n"
                                    "0.5 pad rt 1\n"
                                    "0.75 pad rt 0\n"
                                    "0.75 pad lefty 0\n"));
    player.SetBeginsInputFrame(true);
    app.Run(4);
    // A line sets the pad in its frame; the next frame's input step reads it.
    EXPECT_EQ((std::vector<std::string>{"f2 move 0 1", "f3 begin", "f4 move 0 0", "f4 end"}),
              Trace());
    EXPECT_TRUE(Input::GamepadConnected());
    // The fixture does not reset InputAdapter, so the test that drives the pad through it does so
    // itself.
    InputAdapter::Reset();
}

// Quit lets the current frame finish: the look at the same 0.5 s still fires, the one at 0.75 does
// not, and Run returns 2 of the 100 frames asked for.
TEST_F(ScriptPlayerTest, QuitEndsTheRunAfterTheFrameWithTheRestOfThatFrame) {
    Application app(QuarterSeconds());
    GameObject::Create("Player")->AddComponent<Recorder>()->SetEnabled(false);
    ScriptPlayer player(app, Script("0.5 quit\n"
                                    "0.5 look 1 0\n"
                                    "0.75 look 2 0\n"));
    EXPECT_EQ(2, app.Run(100));
    EXPECT_TRUE(app.HasQuit());
    EXPECT_EQ((std::vector<std::string>{"f2 look 1 0"}), Trace());
    EXPECT_EQ(2u, player.FiredCount());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Script test.txt:1: quit"));
}

TEST_F(ScriptPlayerTest, ScreenshotLinesGoToTheHandlerOrWarnWithoutOne) {
    Application app(QuarterSeconds());
    ScriptPlayer player(app, Script("0.25 screenshot a.png\n"
                                    "0.75 screenshot b.png\n"));
    std::vector<std::string> shots;
    player.SetScreenshotHandler([&](const std::string& file) {
        shots.push_back(file + " f" + std::to_string(Time::FrameCount()));
    });
    // Run can be called again and the script goes on from where it was: two frames reach 0.5 s,
    // and the single frame further down reaches 0.75 and so the second screenshot line.
    app.Run(2);
    EXPECT_EQ((std::vector<std::string>{"a.png f1"}), shots);
    player.SetScreenshotHandler(nullptr);
    app.Run(1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Script test.txt:2: a screenshot needs drawing, and nothing is drawn"));
}

TEST_F(ScriptPlayerTest, KeyLinesRunTheRegisteredActionsAndSkipUnknownOnesWithOneWarning) {
    Application app(QuarterSeconds());
    ScriptActions::Register("jump", [] { Note("jump"); });
    ScriptActions::Register("trip", [] { throw std::runtime_error("a loose plank"); });
    // Removes its own entry while it is being run, so Run has to cope with the registry changing
    // under it. The second "key once" line then finds nothing.
    ScriptActions::Register("once", [] {
        Note("once");
        ScriptActions::Unregister("once");
    });
    ScriptPlayer player(app, Script("0.25 key jump\n"
                                    "0.25 key dive\n"
                                    "0.25 key trip\n"
                                    "0.25 key once\n"
                                    "0.5 key dive\n"
                                    "0.5 key once\n"
                                    "0.5 key jump\n"));
    app.Run(3);
    EXPECT_EQ((std::vector<std::string>{"f1 jump", "f1 once", "f2 jump"}), Trace());
    // One warning for "dive", although two lines ask for it, and one for "once" after it removed
    // itself. The exception from "trip" is logged as an error instead and does not stop the lines
    // after it.
    EXPECT_EQ(2, log.Count(LogLevel::Warning));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Script action \"dive\" is not registered: skipped"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Script action \"once\" is not registered: skipped"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Exception in the script action \"trip\": a loose plank"));
    EXPECT_TRUE(player.Finished());

    ScriptActions::Register("", [] {});
    ScriptActions::Register("nothing", nullptr);
    EXPECT_FALSE(ScriptActions::IsRegistered("nothing"));
    // The error from "trip" plus one for each refused registration, the empty name and the null
    // action.
    EXPECT_EQ(3, log.Count(LogLevel::Error));
    EXPECT_TRUE(ScriptActions::IsRegistered("jump"));
    ScriptActions::Clear();
    EXPECT_FALSE(ScriptActions::Run("jump"));
}

TEST_F(ScriptPlayerTest, TapsAndDragsAreTouchesOfOneFrameEach) {
    Application app(QuarterSeconds());
    app.AddStepCallback(FrameStep::Update, [] {
        // Indexed by the numeric value of PointerPhase, so the order of these names has to match
        // the order of the enum.
        const char* phases[] = {"down", "move", "up"};
        for (const PointerEvent& e : Input::PointerEvents()) {
            Note(Format("{0} {1} {2} {3}", e.pointerId, phases[static_cast<int>(e.phase)],
                        e.position.x, e.position.y));
        }
    });
    // The drag starts in frame 1 and lasts 0.5 s, so frame 2 finds it halfway at 50 5 and frame 3
    // at its end, where it also lifts. The first tap is already up when the drag begins, so both
    // use pointer 0; the tap in frame 2 gets pointer 1 because the drag still holds 0. A drag of
    // zero length goes down, moves and lifts within one frame.
    ScriptPlayer player(app, Script("0.25 tap 5 6\n"
                                    "0.25 drag 0 0 100 10 0.5\n"
                                    "0.5 tap 7 8\n"
                                    "1 drag 1 1 2 2 0\n"));
    player.SetBeginsInputFrame(true);
    app.Run(5);
    EXPECT_EQ((std::vector<std::string>{"f1 0 down 5 6", "f1 0 up 5 6", "f1 0 down 0 0",
                                        "f2 0 move 50 5", "f2 1 down 7 8", "f2 1 up 7 8",
                                        "f3 0 move 100 10", "f3 0 up 100 10", "f4 0 down 1 1",
                                        "f4 0 move 2 2", "f4 0 up 2 2"}),
              Trace());
    EXPECT_EQ(0, Input::TouchCount());
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerTest, TheObjectsOfASceneLoadedForTheFirstFrameReceiveItsActions) {
    SceneManager::RegisterScene(
        "ScriptDeck", [](Scene&) { GameObject::Create("Player")->AddComponent<Recorder>(); });
    Application app(QuarterSeconds());
    ScriptPlayer player(app, Script("0 move 1 0\n"));
    // The load is requested after the player exists and before any frame has run; the Recorder it
    // creates must be registered by the time the line at 0 fires in frame 1.
    SceneManager::LoadScene("ScriptDeck");
    app.Frame();
    // Scene registrations are not cleared by the fixture. This comes before the ASSERT because a
    // failing one leaves the test at once.
    SceneManager::UnregisterScene("ScriptDeck");
    ASSERT_FALSE(Trace().empty());
    EXPECT_EQ("f1 move 1 0", Trace()[0]);
}

TEST_F(ScriptPlayerTest, AScriptStopsWithItsPlayer) {
    Application app(QuarterSeconds());
    GameObject::Create("Player")->AddComponent<Recorder>()->SetEnabled(false);
    {
        ScriptPlayer player(app, Script("0.5 look 1 0\n"));
        app.Frame();
    }
    // These frames pass 0.5 s, so the look line would fire if the destroyed player were still
    // attached to the application, which outlives it here.
    app.Run(3);
    EXPECT_TRUE(Trace().empty());
}

}  // namespace
}  // namespace tw

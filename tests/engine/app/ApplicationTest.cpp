/*
 * Checks the application's frame loop, its start and end, its seeded runs and its command line.
 * Components, coroutines and step callbacks write to one shared trace, and the tests compare that
 * trace with the expected order of a frame. The seeded tests run the loop twice and compare the
 * random draws and wall clock values. The option tests feed argument lists to the parser and
 * compare the result and the error text.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace tw {
namespace {

// One list for the whole program, so that callbacks, coroutines and components can write to it
// without being handed a reference. It survives from test to test, which is why the fixture clears
// it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

Routine NextFrameThenEnd() {
    // Resumes in the Routines step of the following frame, after that frame's Update.
    co_await WaitForNextFrame{};
    Trace().push_back("routine");
    // Resumes in the same frame, once drawing is done.
    co_await WaitForEndOfFrame{};
    Trace().push_back("end-of-frame routine");
}

class Tracer : public Behaviour {
  protected:
    // Started from Start, so the first line of the routine appears in the frame after the one in
    // which the component starts.
    void Start() override { StartCoroutine(NextFrameThenEnd()); }
    void FixedUpdate() override { Trace().push_back("FixedUpdate"); }
    void Update() override { Trace().push_back("Update"); }
    void LateUpdate() override { Trace().push_back("LateUpdate"); }
    void OnDestroy() override { Trace().push_back("destroyed"); }
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { Trace().clear(); }
    // Shared with the application, so a test can move the time while the application reads it.
    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    LogCapture log;
};

TEST_F(ApplicationTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    Application app(AppOptions{}, clock);
    // Listed in the order in which the frame runs them. Where the engine has work of its own in a
    // step, the callback comes after it, so FixedUpdate is traced before fixed and Update before
    // update.
    const std::pair<FrameStep, const char*> steps[] = {
        {FrameStep::Input, "input"},       {FrameStep::Script, "script"},
        {FrameStep::FixedUpdate, "fixed"}, {FrameStep::Physics, "physics"},
        {FrameStep::Contacts, "contacts"}, {FrameStep::Update, "update"},
        {FrameStep::Routines, "routines"}, {FrameStep::Animate, "animate"},
        {FrameStep::LateUpdate, "late"},   {FrameStep::UiSettle, "ui"},
        {FrameStep::Draw, "draw"},         {FrameStep::EndOfFrame, "end"},
    };
    for (const auto& [step, name] : steps) {
        app.AddStepCallback(step, [n = std::string(name)] { Trace().push_back(n); });
    }
    GameObject* go = GameObject::Create("Tracer");
    go->AddComponent<Tracer>();
    // The fixed step equals the time added per frame, so the measured frame holds exactly one
    // fixed update.
    Time::SetFixedDeltaTime(0.02f);
    clock->Advance(0.02);
    app.Frame();
    // The first frame only starts the component and its coroutine. Its lines are dropped and the
    // second frame is the one compared.
    Trace().clear();
    // Destroy waits: the component still gets its updates in this frame and goes between the UI
    // step and drawing. Its coroutine goes with it, so the end-of-frame line never appears.
    Object::Destroy(go);
    clock->Advance(0.02);
    app.Frame();
    EXPECT_EQ(
        (std::vector<std::string>{"input", "script", "FixedUpdate", "fixed", "physics", "contacts",
                                  "Update", "update", "routine", "routines", "animate",
                                  "LateUpdate", "late", "ui", "destroyed", "draw", "end"}),
        Trace());
}

TEST_F(ApplicationTest, EndOfFrameRoutinesRunAfterDrawing) {
    Application app(AppOptions{}, clock);
    GameObject::Create("Tracer")->AddComponent<Tracer>();
    app.AddStepCallback(FrameStep::Draw, [] { Trace().push_back("draw"); });
    // The clock does not move in this test, so no fixed update is due and none is expected. The
    // routine resumes in the second frame and its last part follows that frame's draw.
    app.Run(2);
    EXPECT_EQ((std::vector<std::string>{"Update", "LateUpdate", "draw", "Update", "routine",
                                        "LateUpdate", "draw", "end-of-frame routine"}),
              Trace());
}

TEST_F(ApplicationTest, QuitEndsTheLoopAfterTheFrameAndRunsTheQuitCallbacksOnce) {
    int quits = 0;
    {
        // The inner block ends the application, so that the checks after it see what its
        // destructor did.
        Application app(AppOptions{}, clock);
        app.AddQuitCallback([&] { ++quits; });
        // If the removed callback still ran, the count would be 101 instead of 1.
        int removed = app.AddQuitCallback([&] { quits += 100; });
        app.RemoveQuitCallback(removed);
        app.AddStepCallback(FrameStep::Update, [] {
            if (Time::FrameCount() == 3)
                Application::Quit();
        });
        app.AddStepCallback(FrameStep::EndOfFrame, [] { Trace().push_back("frame end"); });
        // Run returns the number of frames it ran: 3, because of the quit, and not the 10 asked
        // for.
        EXPECT_EQ(3, app.Run(10));
        EXPECT_TRUE(app.HasQuit());
        EXPECT_TRUE(Application::IsQuitting());
        EXPECT_EQ(3u, Trace().size());  // the quitting frame completes
        EXPECT_EQ(1, quits);
        // After a quit, Frame refuses to run another frame.
        EXPECT_FALSE(app.Frame());
    }
    // The quit callbacks ran when the loop ended, and the destructor must not run them again.
    EXPECT_EQ(1, quits);
    EXPECT_EQ(nullptr, Application::Current());
}

TEST_F(ApplicationTest, TheEndOfAnApplicationIsANormalQuitAndClearsTheEngine) {
    int quits = 0;
    // This reference turns false once its object is destroyed, so it can be tested after the
    // application is gone.
    Ref<GameObject> survivor;
    {
        Application app(AppOptions{}, clock);
        app.AddQuitCallback([&] { ++quits; });
        GameObject* go = GameObject::Create("Tracer");
        go->AddComponent<Tracer>();
        // This keeps an object through a change of scene, but not past the end of the application.
        Object::DontDestroyOnLoad(go);
        survivor = go;
        app.Run(1);
    }
    // Nobody called Quit here, so the callback ran because the application ended.
    EXPECT_EQ(1, quits);
    EXPECT_FALSE(survivor);
    EXPECT_EQ("destroyed", Trace().back());

    // A second application in the same process starts at frame 0 and finds no objects of the
    // first.
    Application next(AppOptions{}, clock);
    EXPECT_EQ(0, Time::FrameCount());
    EXPECT_EQ(nullptr, GameObject::Find("Tracer"));
}

TEST_F(ApplicationTest, ExceptionsInStepCallbacksAreLoggedAndTheFrameGoesOn) {
    Application app(AppOptions{}, clock);
    int token = app.AddStepCallback(FrameStep::Physics, [] { throw std::runtime_error("tunnel"); });
    app.AddStepCallback(FrameStep::Input, [] { Trace().push_back("input"); });
    // With a fixed step of 0.5 s and the same advance, the frame has a fixed step to run and
    // reaches the physics callback.
    Time::SetFixedDeltaTime(0.5f);
    clock->Advance(0.5);
    app.Frame();
    // The callback is removed before the second frame, so one error is expected from two frames,
    // while the input callback runs in both.
    app.RemoveStepCallback(token);
    clock->Advance(0.5);
    app.Frame();
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in the frame step Physics: tunnel"));
    EXPECT_EQ(2u, Trace().size());
}

// What one run of the loop saw of the engine's random numbers and the wall clock.
struct Observed {
    std::vector<int> draws;
    std::vector<float> values;
    std::vector<int64_t> wallTicks;
    // Compares the lists element by element, and the floats exactly: a repeated run has to match
    // to the last bit.
    bool operator==(const Observed&) const = default;
};

Observed RunLoop(const AppOptions& options, long frames) {
    Observed seen;
    Application app(options);
    app.AddStepCallback(FrameStep::Update, [&] {
        // The two draws come from one sequence, so their order and number per frame are part of
        // what is compared.
        seen.draws.push_back(Random::Range(0, 1'000'000));
        seen.values.push_back(Random::Value());
        seen.wallTicks.push_back(Time::LocalNow().Ticks());
    });
    app.Run(frames);
    return seen;
}

TEST(SeededRunTest, OneSeedWithAFixedStepRepeatsDrawsAndWallClock) {
    LogCapture log;
    AppOptions options;
    options.headless = true;
    // A fixed step makes the frames independent of how fast the machine runs.
    options.fixedDt = 0.02;
    options.seed = 7;
    const Observed first = RunLoop(options, 5);
    // Moves the random sequence on between the runs. The second run matches only because a new
    // application seeds it afresh.
    Random::Value();  // whatever happens between runs
    const Observed second = RunLoop(options, 5);
    EXPECT_EQ(first, second);
    ASSERT_EQ(5u, first.wallTicks.size());
    // The first frame has advanced the clocks by one step.
    EXPECT_EQ(Application::SeededWallStart().AddSeconds(0.02).Ticks(), first.wallTicks[0]);
    // The seed is logged once for each run, and both runs so far used 7.
    EXPECT_EQ(2, std::count_if(log.Entries().begin(), log.Entries().end(), [](const LogEntry& e) {
                  return e.level == LogLevel::Info && e.text == "Random seed 7";
              }));

    options.seed = 8;
    const Observed other = RunLoop(options, 5);
    // Another seed changes the draws but not the clock, whose start does not depend on the seed's
    // value.
    EXPECT_NE(first.draws, other.draws);
    EXPECT_EQ(first.wallTicks, other.wallTicks);
}

TEST(SeededRunTest, WithoutASeedTheWallClockStartsAtTheRealTime) {
    AppOptions options;
    options.fixedDt = 0.02;
    const Observed seen = RunLoop(options, 1);
    ASSERT_EQ(1u, seen.wallTicks.size());
    // 86400 seconds are one day. The real time has to be more than a day past the fixed start of
    // seeded runs, so the two cannot be confused.
    EXPECT_GT(seen.wallTicks[0], Application::SeededWallStart().AddSeconds(86400).Ticks());
}

TEST(AppOptionsTest, ReadsTheSeedFromTheCommandLineOrElseTheEnvironment) {
    struct Case {
        const char* name;
        std::vector<const char*> args;
        const char* env;  // TIDEWEND_SEED, nullptr: not set
        bool ok;
        std::optional<uint32_t> seed;
        std::string error;
    };
    // The middle part of the messages, shared by the flag and the variable. The upper limit is the
    // largest 32-bit unsigned value, so 4294967295 is accepted and 4294967296 is not.
    const std::string range = " needs a whole number from 0 to 4294967295, not ";
    // Only plain digits count as a number: a sign, a leading space, a trailing letter or nothing
    // at all is refused. The flag is stronger than the variable, so a bad variable goes unnoticed
    // when the flag is given. A failed parse leaves the seed unset.
    const Case cases[] = {
        {"none", {"tidewend"}, nullptr, true, std::nullopt, ""},
        {"flag", {"tidewend", "--seed", "7"}, nullptr, true, 7u, ""},
        {"zero", {"tidewend", "--seed", "0"}, nullptr, true, 0u, ""},
        {"largest", {"tidewend", "--seed", "4294967295"}, nullptr, true, 4294967295u, ""},
        {"environment", {"tidewend"}, "12", true, 12u, ""},
        {"flag wins", {"tidewend", "--seed", "7"}, "12", true, 7u, ""},
        {"flag wins over a bad variable", {"tidewend", "--seed", "7"}, "x", true, 7u, ""},
        {"empty variable is unset", {"tidewend"}, "", true, std::nullopt, ""},
        {"no value", {"tidewend", "--seed"}, nullptr, false, std::nullopt, "--seed needs a value"},
        {"too large",
         {"tidewend", "--seed", "4294967296"},
         nullptr,
         false,
         std::nullopt,
         "--seed" + range + "\"4294967296\""},
        {"negative",
         {"tidewend", "--seed", "-1"},
         nullptr,
         false,
         std::nullopt,
         "--seed" + range + "\"-1\""},
        {"signed",
         {"tidewend", "--seed", "+1"},
         nullptr,
         false,
         std::nullopt,
         "--seed" + range + "\"+1\""},
        {"not a number",
         {"tidewend", "--seed", "7x"},
         nullptr,
         false,
         std::nullopt,
         "--seed" + range + "\"7x\""},
        {"empty",
         {"tidewend", "--seed", ""},
         nullptr,
         false,
         std::nullopt,
         "--seed" + range + "\"\""},
        {"bad variable",
         {"tidewend"},
         " 3",
         false,
         std::nullopt,
         "TIDEWEND_SEED" + range + "\" 3\""},
    };
    for (const Case& c : cases) {
        // Fresh options and an empty error text for each case, so that nothing carries over from
        // the one before.
        AppOptions o;
        std::string error;
        // Stands in for the real environment, so a variable set on the machine cannot change the
        // result. Other names read as not set.
        auto env = [&](const char* name) -> const char* {
            return std::string_view(name) == "TIDEWEND_SEED" ? c.env : nullptr;
        };
        EXPECT_EQ(c.ok,
                  AppOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), o, error, env))
            << c.name;
        EXPECT_EQ(c.seed, o.seed) << c.name;
        EXPECT_EQ(c.error, error) << c.name;
    }
    EXPECT_NE(std::string::npos, AppOptions::HelpText().find("--seed N"));
}

TEST(AppOptionsTest, ReadsTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::string error;
    };
    // Numbers must use up their whole argument, so 3x fails. The fixed step has to be above 0,
    // which refuses nan as well. An option at the end of the line without its value gets a
    // different message from one with an empty value.
    const Case cases[] = {
        {{"tidewend"}, true, ""},
        {{"tidewend", "--headless", "--frames", "3", "--fixed-dt", "0.02", "--data-dir", "/tmp/t"},
         true,
         ""},
        {{"tidewend", "--help"}, true, ""},
        {{"tidewend", "--frames"}, false, "--frames needs a value"},
        {{"tidewend", "--frames", "-2"},
         false,
         "--frames needs a whole number of 0 or more, not \"-2\""},
        {{"tidewend", "--frames", "3x"},
         false,
         "--frames needs a whole number of 0 or more, not \"3x\""},
        {{"tidewend", "--fixed-dt", "0"},
         false,
         "--fixed-dt needs a number of seconds above 0, not \"0\""},
        {{"tidewend", "--fixed-dt", "nan"},
         false,
         "--fixed-dt needs a number of seconds above 0, not \"nan\""},
        {{"tidewend", "--data-dir", ""}, false, "--data-dir needs a folder"},
        {{"tidewend", "--script"}, false, "--script needs a value"},
        {{"tidewend", "--script", ""}, false, "--script needs a file"},
        {{"tidewend", "--dump-state"}, false, "--dump-state needs a value"},
        {{"tidewend", "--dump-state", ""}, false, "--dump-state needs a file"},
        {{"tidewend", "--scene"}, false, "--scene needs a value"},
        {{"tidewend", "--scene", ""}, false, "--scene needs a scene name"},
        {{"tidewend", "--window"}, false, "unknown option \"--window\""},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        // No environment lookup is passed here; the parser accepts a null one.
        EXPECT_EQ(c.ok, AppOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), o, error,
                                          nullptr))
            << c.args.back();
        EXPECT_EQ(c.error, error);
    }
    AppOptions o;
    std::string error;
    const char* full[] = {"tidewend",     "--headless", "--frames", "3",        "--fixed-dt",
                          "0.02",         "--data-dir", "/tmp/t",   "--script", "walk.txt",
                          "--dump-state", "state.json", "--scene",  "Enter"};
    // 14 is the number of entries in full, including the program name, and has to change with that
    // list.
    ASSERT_TRUE(AppOptions::Parse(14, full, o, error, nullptr));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(3, o.frames);
    EXPECT_EQ(0.02, o.fixedDt);
    EXPECT_EQ("/tmp/t", o.dataDir);
    EXPECT_EQ("walk.txt", o.script);
    EXPECT_EQ("state.json", o.dumpState);
    EXPECT_EQ("Enter", o.scene);
    EXPECT_FALSE(o.help);
    EXPECT_NE(std::string::npos, AppOptions::HelpText().find("--data-dir DIR"));
    EXPECT_NE(std::string::npos, AppOptions::HelpText().find("--script FILE"));
    EXPECT_NE(std::string::npos, AppOptions::HelpText().find("--dump-state FILE"));

    // Creating the application makes its options the current ones, which other code can then read
    // without being handed them.
    Application app(o);
    EXPECT_EQ("/tmp/t", AppOptions::Current().dataDir);
}

}  // namespace
}  // namespace tw

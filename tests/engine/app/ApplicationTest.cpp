#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"

namespace tw {
namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

Routine NextFrameThenEnd() {
    co_await WaitForNextFrame{};
    Trace().push_back("routine");
    co_await WaitForEndOfFrame{};
    Trace().push_back("end-of-frame routine");
}

class Tracer : public Behaviour {
  protected:
    void Start() override { StartCoroutine(NextFrameThenEnd()); }
    void FixedUpdate() override { Trace().push_back("FixedUpdate"); }
    void Update() override { Trace().push_back("Update"); }
    void LateUpdate() override { Trace().push_back("LateUpdate"); }
    void OnDestroy() override { Trace().push_back("destroyed"); }
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { Trace().clear(); }
    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    LogCapture log;
};

TEST_F(ApplicationTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    Application app(AppOptions{}, clock);
    const std::pair<FrameStep, const char*> steps[] = {
        {FrameStep::Input, "input"},     {FrameStep::FixedUpdate, "fixed"},
        {FrameStep::Physics, "physics"}, {FrameStep::Contacts, "contacts"},
        {FrameStep::Update, "update"},   {FrameStep::Routines, "routines"},
        {FrameStep::LateUpdate, "late"}, {FrameStep::UiSettle, "ui"},
        {FrameStep::Draw, "draw"},       {FrameStep::EndOfFrame, "end"},
    };
    for (const auto& [step, name] : steps) {
        app.AddStepCallback(step, [n = std::string(name)] { Trace().push_back(n); });
    }
    GameObject* go = GameObject::Create("Tracer");
    go->AddComponent<Tracer>();
    Time::SetFixedDeltaTime(0.02f);
    clock->Advance(0.02);
    app.Frame();
    Trace().clear();
    Object::Destroy(go);
    clock->Advance(0.02);
    app.Frame();
    EXPECT_EQ((std::vector<std::string>{"input", "FixedUpdate", "fixed", "physics", "contacts",
                                        "Update", "update", "routine", "routines", "LateUpdate",
                                        "late", "ui", "destroyed", "draw", "end"}),
              Trace());
}

TEST_F(ApplicationTest, EndOfFrameRoutinesRunAfterDrawing) {
    Application app(AppOptions{}, clock);
    GameObject::Create("Tracer")->AddComponent<Tracer>();
    app.AddStepCallback(FrameStep::Draw, [] { Trace().push_back("draw"); });
    app.Run(2);
    EXPECT_EQ((std::vector<std::string>{"Update", "LateUpdate", "draw", "Update", "routine",
                                        "LateUpdate", "draw", "end-of-frame routine"}),
              Trace());
}

TEST_F(ApplicationTest, QuitEndsTheLoopAfterTheFrameAndRunsTheQuitCallbacksOnce) {
    int quits = 0;
    {
        Application app(AppOptions{}, clock);
        app.AddQuitCallback([&] { ++quits; });
        int removed = app.AddQuitCallback([&] { quits += 100; });
        app.RemoveQuitCallback(removed);
        app.AddStepCallback(FrameStep::Update, [] {
            if (Time::FrameCount() == 3)
                Application::Quit();
        });
        app.AddStepCallback(FrameStep::EndOfFrame, [] { Trace().push_back("frame end"); });
        EXPECT_EQ(3, app.Run(10));
        EXPECT_TRUE(app.HasQuit());
        EXPECT_TRUE(Application::IsQuitting());
        EXPECT_EQ(3u, Trace().size());  // the quitting frame completes
        EXPECT_EQ(1, quits);
        EXPECT_FALSE(app.Frame());
    }
    EXPECT_EQ(1, quits);
    EXPECT_EQ(nullptr, Application::Current());
}

TEST_F(ApplicationTest, TheEndOfAnApplicationIsANormalQuitAndClearsTheEngine) {
    int quits = 0;
    Ref<GameObject> survivor;
    {
        Application app(AppOptions{}, clock);
        app.AddQuitCallback([&] { ++quits; });
        GameObject* go = GameObject::Create("Tracer");
        go->AddComponent<Tracer>();
        Object::DontDestroyOnLoad(go);
        survivor = go;
        app.Run(1);
    }
    EXPECT_EQ(1, quits);
    EXPECT_FALSE(survivor);
    EXPECT_EQ("destroyed", Trace().back());

    Application next(AppOptions{}, clock);
    EXPECT_EQ(0, Time::FrameCount());
    EXPECT_EQ(nullptr, GameObject::Find("Tracer"));
}

TEST_F(ApplicationTest, ExceptionsInStepCallbacksAreLoggedAndTheFrameGoesOn) {
    Application app(AppOptions{}, clock);
    int token = app.AddStepCallback(FrameStep::Physics, [] { throw std::runtime_error("tunnel"); });
    app.AddStepCallback(FrameStep::Input, [] { Trace().push_back("input"); });
    Time::SetFixedDeltaTime(0.5f);
    clock->Advance(0.5);
    app.Frame();
    app.RemoveStepCallback(token);
    clock->Advance(0.5);
    app.Frame();
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in the frame step Physics: tunnel"));
    EXPECT_EQ(2u, Trace().size());
}

TEST(AppOptionsTest, ReadsTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::string error;
    };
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
        {{"tidewend", "--window"}, false, "unknown option \"--window\""},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(c.ok, AppOptions::Parse(static_cast<int>(c.args.size()), c.args.data(), o, error))
            << c.args.back();
        EXPECT_EQ(c.error, error);
    }
    AppOptions o;
    std::string error;
    const char* full[] = {"tidewend",   "--headless", "--frames",   "3",
                          "--fixed-dt", "0.02",       "--data-dir", "/tmp/t"};
    ASSERT_TRUE(AppOptions::Parse(8, full, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(3, o.frames);
    EXPECT_EQ(0.02, o.fixedDt);
    EXPECT_EQ("/tmp/t", o.dataDir);
    EXPECT_FALSE(o.help);
    EXPECT_NE(std::string::npos, AppOptions::HelpText().find("--data-dir DIR"));

    Application app(o);
    EXPECT_EQ("/tmp/t", AppOptions::Current().dataDir);
}

}  // namespace
}  // namespace tw

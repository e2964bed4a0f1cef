/*
 * Runs HTTP requests inside an application whose frames the test steps by hand, and checks how a
 * waiting routine resumes and what a quit does to open requests. `Http` is attached to the
 * application, so each `Frame` can complete requests and then resume the routines waiting on them.
 * Game time comes from a manual clock, while the server on the loopback address answers in real
 * time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "tests/support/LoopbackHttpServer.h"

namespace tw::testing {
namespace {

using test::HttpReply;
using test::LoopbackHttpServer;

// Written by the routine through a pointer, so it must outlive the routine's run.
struct Seen {
    bool resumed = false;
    std::thread::id thread;
    int frame = -1;
    HttpResponse response;
};

// The routine holds its own share of the operation, which keeps it alive across the await and for
// reading the response.
Routine Fetch(std::shared_ptr<HttpOperation> op, Seen* seen) {
    co_await op;
    seen->resumed = true;
    seen->thread = std::this_thread::get_id();
    seen->frame = Time::FrameCount();
    seen->response = op->Response();
}

class HttpRoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Started());
        app = std::make_unique<Application>(AppOptions{}, clock);
        Http::AttachTo(*app);
        host = GameObject::Create("Host")->AddComponent<Behaviour>();
    }
    void TearDown() override {
        app.reset();
        Http::EndAll("the test ended");
    }
    // Frames until `done`, with real waits for the network between them.
    void StepUntil(const bool& done) {
        // `done` is a reference and is read afresh each round. The loop gives up after 500 frames,
        // about one second of real waiting, so callers must check the flag afterwards.
        for (int i = 0; i < 500 && !done; ++i) {
            clock->Advance(1.0 / 60);
            app->Frame();
            if (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LogCapture log;
    LoopbackHttpServer server;
    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    Behaviour* host = nullptr;
};

TEST_F(HttpRoutineTest, ARoutineAwaitsTheReplyAndResumesOnTheMainThreadInTheFrameItCame) {
    server.SetReply("/ping", HttpReply::Text("pong"));
    auto op = Http::Get(server.Url("/ping"));
    int completedFrame = -1;
    op->OnCompleted([&](AsyncOperation&) { completedFrame = Time::FrameCount(); });
    Seen seen;
    host->StartCoroutine(Fetch(op, &seen));
    // The routine has been started but is held at its await, since no frame has run yet.
    EXPECT_FALSE(seen.resumed);

    StepUntil(seen.resumed);

    ASSERT_TRUE(seen.resumed);
    EXPECT_EQ(std::this_thread::get_id(), seen.thread);
    EXPECT_EQ(completedFrame, seen.frame);  // pumped before the routine step
    EXPECT_EQ("pong", seen.response.body);
}

TEST_F(HttpRoutineTest, AtQuitPendingRequestsEndWithAnError) {
    HttpReply slow = HttpReply::Text("late");
    slow.delayMs = 5'000;
    server.SetReply("/slow", slow);
    auto op = Http::Get(server.Url("/slow"));
    std::string error;
    // Fills `error` only if completion callbacks also run for a request that a quit cuts short.
    op->OnCompleted([&](AsyncOperation&) { error = op->Response().error; });
    app->Frame();

    // The reply is held back for 5 seconds, so the request is still open when the frame after
    // `Quit` ends it.
    Application::Quit();
    app->Frame();

    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ("HTTP request ended unanswered: the application quit", error);
    EXPECT_EQ(0u, Http::PendingCount());
}

}  // namespace
}  // namespace tw::testing

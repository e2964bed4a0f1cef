/*
 * Drives the engine's main loop. Constructing an Application resets the shared engine state and
 * picks the clock; Frame then takes input, fixed steps, updates, routines, animation, layout and
 * drawing through one set order, running the callbacks registered for a FrameStep at its place in
 * it. Run repeats Frame and paces it only on the system clock. A quit asked for during a frame, by
 * Quit or a signal, takes effect at the frame's end, and the quit callbacks run once per
 * application. gCurrent is the newest application, the one Quit and IsQuitting act on.
 */
#include "engine/app/Application.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Format.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Random.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemTimeSource.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Visibility.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {
Application* gCurrent = nullptr;
// Set by QuitFromSignal and polled at the end of Frame, so no engine work happens in the signal's
// own context.
std::atomic<bool> gSignalQuit{false};

const char* StepName(FrameStep step) {
    switch (step) {
        case FrameStep::Input:
            return "Input";
        case FrameStep::Script:
            return "Script";
        case FrameStep::FixedUpdate:
            return "FixedUpdate";
        case FrameStep::Physics:
            return "Physics";
        case FrameStep::Contacts:
            return "Contacts";
        case FrameStep::Update:
            return "Update";
        case FrameStep::Routines:
            return "Routines";
        case FrameStep::Animate:
            return "Animate";
        case FrameStep::LateUpdate:
            return "LateUpdate";
        case FrameStep::UiSettle:
            return "UiSettle";
        case FrameStep::Draw:
            return "Draw";
        case FrameStep::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}
}  // namespace

Application::Application(const AppOptions& options, std::shared_ptr<TimeSource> source)
    : mOptions(options), mSteps(kFrameStepCount) {
    if (gCurrent)
        Log::Warning("A new application replaces the one that is running");
    gCurrent = this;
    gSignalQuit = false;
    AppOptions::SetCurrent(options);
    SceneManager::Reset();
    MessageQueue::Clear();
    RenderSettings::Reset();
    Visibility::Reset();
    ui::EventSystem::Reset();
    if (PhysicsWorld* physics = PhysicsWorld::Current())
        physics->ResetSettings();
    // Must be worked out before source is filled in below. A fixedDt of 0.02 without a seed still
    // gets a SystemTimeSource, yet counts as unpaced here.
    mSystemClock = !source && options.fixedDt <= 0.0;
    if (!source && options.fixedDt > 0.0 && options.seed)
        source = std::make_shared<ManualTimeSource>(SeededWallStart());
    Time::Reset(source ? source : std::make_shared<SystemTimeSource>());
    if (options.fixedDt > 0.0)
        Time::SetFixedFrameDelta(options.fixedDt);
    // A stall of the real clock must not become seconds of game time at once.
    if (mSystemClock)
        Time::SetMaximumDeltaTime(1.0f / 3.0f);
    if (options.seed) {
        Random::InitState(*options.seed);
        Log::Info(Format("Random seed {0}", *options.seed));
    }
}

Application::~Application() {
    // Comes before the ownership test, so a replaced application still runs its own callbacks, and
    // before the resets, so they still find the scene state.
    RunQuitCallbacks();
    if (gCurrent != this)
        return;  // a newer application owns the engine now
    SceneManager::Reset();
    RenderSettings::Reset();
    Visibility::Reset();
    Time::Reset(std::make_shared<SystemTimeSource>());
    gCurrent = nullptr;
}

Application* Application::Current() {
    return gCurrent;
}

DateTime Application::SeededWallStart() {
    return DateTime(2024, 1, 1);
}

void Application::RunStep(FrameStep step) {
    auto& callbacks = mSteps[static_cast<size_t>(step)];
    if (callbacks.empty())
        return;
    // Callbacks may add or remove callbacks while the step runs. The copy keeps the loop valid:
    // one added now waits for the step's next run, one removed now may still be called this time.
    auto copy = callbacks;
    for (auto& [token, cb] : copy) {
        try {
            cb();
        } catch (...) {
            Lifecycle::LogCurrentException(Format("the frame step {0}", StepName(step)), nullptr);
        }
    }
}

bool Application::Frame() {
    if (mQuit)
        return false;
    if (mInFrame) {
        Log::Error("A frame cannot start inside a frame");
        return false;
    }
    mInFrame = true;
    Time::BeginFrame();

    RunStep(FrameStep::Input);
    SceneManager::ProcessPendingLoads();
    // After the loads, so that a message finds the objects of a scene that just arrived.
    MessageQueue::Deliver();
    RunStep(FrameStep::Script);
    // The interface takes the pointer events of the frame, scripted ones included.
    ui::EventSystem::ProcessFrame();

    // Runs no, one or several times per frame, as Time decides.
    while (Time::BeginFixedStep()) {
        Lifecycle::RunFixedUpdates();
        RunStep(FrameStep::FixedUpdate);
        if (PhysicsWorld* physics = PhysicsWorld::Current())
            physics->Simulate(Time::FixedDeltaTime());
        RunStep(FrameStep::Physics);
        // Asked for again because the Physics callbacks have run since the last lookup.
        if (PhysicsWorld* physics = PhysicsWorld::Current())
            physics->DeliverContacts();
        RunStep(FrameStep::Contacts);
        Time::EndFixedStep();
    }

    Lifecycle::RunUpdates();
    RunStep(FrameStep::Update);

    RoutineScheduler::ResumeFrameWaits();
    RunStep(FrameStep::Routines);

    // Parameters set by this frame's updates and routines already count here, and late updates see
    // the finished pose.
    Animator::AdvanceAll(Time::DeltaTime());
    RunStep(FrameStep::Animate);

    Lifecycle::RunLateUpdates();
    RunStep(FrameStep::LateUpdate);

    ui::RectTransform::LayoutAll();
    RunStep(FrameStep::UiSettle);
    DestroyQueue::Flush();

    RunStep(FrameStep::Draw);
    Visibility::EndFrame();
    RoutineScheduler::ResumeEndOfFrameWaits();
    RunStep(FrameStep::EndOfFrame);

    mInFrame = false;
    // The exchange clears the flag, so one signal makes one request. A signal that arrives between
    // frames waits until the end of the next one.
    if (gSignalQuit.exchange(false))
        mQuitRequested = true;
    if (mQuitRequested) {
        mQuit = true;
        RunQuitCallbacks();
    }
    // The frame that quits still returns true; the next call returns false.
    return true;
}

long Application::Run(long frames) {
    using Clock = std::chrono::steady_clock;
    long done = 0;
    Clock::time_point next = Clock::now();
    // A negative count runs until the application quits.
    while ((frames < 0 || done < frames) && !mQuit) {
        Frame();
        ++done;
        if (mSystemClock && mTargetFrameRate > 0) {
            // Steps from the previous deadline, not from now, so a slow frame is made up by
            // shorter sleeps. At a target of 60 each step is 16,666,666 ns.
            next += std::chrono::nanoseconds(1'000'000'000 / mTargetFrameRate);
            Clock::time_point now = Clock::now();
            if (next < now - std::chrono::seconds(1))
                next = now;  // fell far behind
            std::this_thread::sleep_until(next);
        }
    }
    return done;
}

void Application::Quit() {
    Application* app = gCurrent;
    if (!app || app->mQuit)
        return;
    // Inside a frame the request waits, so the remaining steps still run; outside one the
    // callbacks run at once.
    if (app->mInFrame) {
        app->mQuitRequested = true;
    } else {
        app->mQuit = true;
        app->RunQuitCallbacks();
    }
}

void Application::QuitFromSignal() {
    gSignalQuit = true;
}

bool Application::IsQuitting() {
    return gCurrent && (gCurrent->mQuitRequested || gCurrent->mQuit);
}

int Application::AddStepCallback(FrameStep step, std::function<void()> callback) {
    // Step and quit callbacks draw on one counter, so a token is found in at most one place and
    // RemoveStepCallback can simply try every step.
    int token = mNextToken++;
    mSteps[static_cast<size_t>(step)].emplace(token, std::move(callback));
    return token;
}

void Application::RemoveStepCallback(int token) {
    for (auto& step : mSteps)
        step.erase(token);
}

int Application::AddQuitCallback(std::function<void()> callback) {
    int token = mNextToken++;
    mQuitCallbacks.emplace(token, std::move(callback));
    return token;
}

void Application::RemoveQuitCallback(int token) {
    mQuitCallbacks.erase(token);
}

void Application::RunQuitCallbacks() {
    if (mQuitCallbacksRun)
        return;
    // Set before the loop, so a nested call or the later destructor does not run the callbacks
    // twice. A callback added after this point is never called.
    mQuitCallbacksRun = true;
    auto callbacks = mQuitCallbacks;
    for (auto& [token, cb] : callbacks) {
        try {
            cb();
        } catch (...) {
            Lifecycle::LogCurrentException("a quit callback", nullptr);
        }
    }
}

}  // namespace tw

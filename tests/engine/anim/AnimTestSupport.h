/*
 * Gives the animator tests an engine they can step by hand and a component that writes down the
 * animation events it receives. A test fills the controller, calls Spawn to put an animator and
 * its log on one object, and then calls Step, which moves the manual clock and runs one frame.
 * Expected results are compared with the log's lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"

namespace tw::testing {

// Notes each event as "Function@seconds" (or "Function:Text@seconds" with a text).
class EventLog : public Behaviour, public IAnimationEventReceiver {
  public:
    std::vector<std::string> lines;
    // Runs after the event has been noted, so an event whose handler destroys or restarts
    // something is still in lines.
    std::function<void(const AnimationEvent&)> onEvent;

    void OnAnimationEvent(const AnimationEvent& e) override {
        std::string line(e.functionName);
        if (!e.stringParameter.empty())
            line += ":" + std::string(e.stringParameter);
        lines.push_back(Format("{0}@{1}", line, e.time));
        // A copy: the handler may destroy this component.
        if (auto handler = onEvent)
            handler(e);
    }
};

inline AnimatorState MakeState(std::string name, float length, bool loop,
                               std::vector<AnimationEventData> events = {}) {
    AnimatorState s;
    s.Name = std::move(name);
    s.Length = length;
    s.Loop = loop;
    s.Events = std::move(events);
    return s;
}

// A fresh engine per test on a manual clock; the animator sits on "Body" with a receiver.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override { app = std::make_unique<Application>(AppOptions{}, clock); }
    // Members are destroyed in reverse order, which would free the controller before the
    // application. Ending the application here lets its animators go while their controller still
    // exists.
    void TearDown() override { app.reset(); }

    Animator* Spawn(AnimatorController* c) {
        body = GameObject::Create("Body");
        events = body->AddComponent<EventLog>();
        Animator* a = body->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }
    void Step(double seconds) {
        // The clock moves first so that the frame sees these seconds as its own.
        clock->Advance(seconds);
        app->Frame();
    }

    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    LogCapture log;
    std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();
    GameObject* body = nullptr;
    EventLog* events = nullptr;
};

}  // namespace tw::testing

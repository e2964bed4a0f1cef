// 500 animators advanced by one 60 Hz frame: each walks a looping state with two events
// and poses two children, the way a creature's body is set up, and one in five takes a
// float transition every frame. Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"

namespace {

using namespace tw;

// Gives the animation events a receiver on each body, at the cost of one increment per event.
class Counter : public Behaviour, public IAnimationEventReceiver {
  public:
    long events = 0;
    void OnAnimationEvent(const AnimationEvent&) override { ++events; }
};

// The track paths must match the child names created below. First and last keys are equal, so the
// pose does not jump when the loop wraps; for length 0.6 the events fall at 0 and 0.3 s and the
// pose peaks at 0.3 s.
AnimatorState Loop(const char* name, float length) {
    AnimatorState s;
    s.Name = name;
    s.Length = length;
    s.Loop = true;
    s.Events = {{0.0f, "OnAnimEvent", "Step", ""}, {length * 0.5f, "OnAnimEvent", "Step", ""}};
    for (const char* part : {"Head", "Tail"}) {
        TransformTrack t;
        t.Path = part;
        t.Position = {{0, {0, 0, 0}}, {length * 0.5f, {0, 0.1f, 0}}, {length, {0, 0, 0}}};
        t.Rotation = {{0, {0, 0, 0}}, {length * 0.5f, {0, 20, 0}}, {length, {0, 0, 0}}};
        s.Tracks.push_back(t);
    }
    return s;
}

void BM_FiveHundredAnimatorsOneFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto app = std::make_unique<Application>(AppOptions{}, std::make_shared<ManualTimeSource>());
    AnimatorController controller;
    controller.Parameters = {{"MoveSpeed", AnimatorParameterType::Float, 0.0f}};
    AnimatorState idle = Loop("Idle", 1.0f);
    // The two conditions exclude each other, so a value of 1 leads to Walk and 0 to Idle without
    // bouncing between them.
    idle.Transitions = {{"Walk", {{"MoveSpeed", AnimatorConditionMode::Greater, 0.5f}}}};
    AnimatorState walk = Loop("Walk", 0.6f);
    walk.Transitions = {{"Idle", {{"MoveSpeed", AnimatorConditionMode::Less, 0.5f}}}};
    controller.States = {idle, walk};
    std::vector<Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        GameObject* body = GameObject::Create("Body");
        GameObject::Create("Head", body->GetTransform());
        GameObject::Create("Tail", body->GetTransform());
        body->AddComponent<Counter>();
        Animator* a = body->AddComponent<Animator>();
        a->SetController(&controller);
        // Animator 100, for example, starts 1.3 s in, which is 0.3 s into the second pass of a
        // one-second loop.
        a->Update(static_cast<float>(i) * 0.013f);  // out of step with one another
        animators.push_back(a);
    }
    long frame = 0;
    for (auto _ : state) {
        // Steps of five pick 100 of the 500. Frame 0 sets the 0 that the parameter already has;
        // from frame 1 on the value flips on each frame.
        for (size_t i = 0; i < animators.size(); i += 5)
            animators[i]->SetFloat("MoveSpeed", (frame & 1) ? 1.0f : 0.0f);
        Animator::AdvanceAll(1.0f / 60.0f);
        ++frame;
    }
    // The animators point to the local controller, which would be destroyed before app at the end
    // of the function. Resetting app here ends them while the controller still exists.
    app.reset();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FiveHundredAnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

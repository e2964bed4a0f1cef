#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tw {

class Transform;

struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    // 1 per length played; keeps growing in a looping state, stops at 1 otherwise.
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Plays an AnimatorController on its object. Animators advance after the updates and
// routines of a frame (FrameStep::Animate): transitions switch at once (no blending),
// time moves at the state's speed, the tracks pose the named children, and every event
// whose time the state crossed is delivered once per crossing, in time order, to the
// IAnimationEventReceiver components of the object, however many loops a long frame spans.
// Enabling (a pool round trip too) starts over: parameters at their defaults, the default
// state from its beginning.
class Animator : public Behaviour {
  public:
    // Turns an event's ObjectName into its payload object (an audio clip, say).
    using ObjectResolver = std::function<Object*(std::string_view)>;
    static void SetObjectResolver(ObjectResolver resolver);

    AnimatorController* GetController() const { return mController.Get(); }
    // Starts over with the new controller (parameters at their defaults).
    void SetController(AnimatorController* controller);

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Starts the state from its beginning, also when it is the current state: its events
    // fire again as their times are crossed.
    void Play(std::string_view stateName);
    bool HasState(std::string_view stateName) const;
    AnimatorStateInfo GetCurrentStateInfo() const;

    // One step of `seconds` (the frame loop calls AdvanceAll with the frame's delta).
    void Update(float seconds);
    static void AdvanceAll(float seconds);
    static size_t ActiveCount();

    Animator();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterAnimTypes();

    struct Param {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // Per state: the transforms its tracks pose and its events in time order, found on
    // first entry.
    struct Binding {
        bool ready = false;
        std::vector<Ref<Transform>> tracks;
        std::vector<int> events;
    };
    enum class Fired { Done, Interrupted, Destroyed };

    bool Ready();
    void StartOver();
    void Enter(int state);
    Binding& Bind(int state);
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* what);
    const Param* FindParam(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorCondition& c);
    bool TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState);
    double ExitSeconds(const AnimatorTransition& t, const AnimatorState& s) const;
    double EarliestExit(const AnimatorState& s);
    void Pose(const AnimatorState& s);
    Fired FireEvents(const AnimatorState& s, double from, double to, bool withFrom);
    Fired Deliver(const AnimatorState& s, const AnimationEventData& e, double at);
    void ReportOnce(const std::string& text) const;

    Ref<AnimatorController> mController;

    const AnimatorController* mBound = nullptr;
    std::vector<Param> mParams;
    std::vector<Binding> mBindings;
    int mState = -1;
    double mTime = 0.0;
    // The state has just begun: events at its very start are still due.
    bool mFromStart = true;
    // Grows on every restart, so that an event handler's Play ends the step in progress.
    uint32_t mGeneration = 0;
    int mSlot = -1;
    mutable std::vector<std::string> mReported;
};

}  // namespace tw

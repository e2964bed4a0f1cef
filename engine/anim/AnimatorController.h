#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/DataAsset.h"

namespace tw {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    // The starting value; bools and triggers are set when it is not 0.
    float Default = 0.0f;
};

// If / IfNot test a bool or trigger; the others compare a float or integer with Threshold.
enum class AnimatorConditionMode {
    If = 0,
    IfNot = 1,
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEqual = 5
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

// To the state To when every condition holds; with HasExitTime also only once the state's
// normalised time (1 per length played) has reached ExitTime. Switching is immediate.
struct AnimatorTransition {
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
};

// Delivered to the receivers on the animator's object when the state's time crosses Time
// (seconds). Function tells receivers what is meant; Text and ObjectName are the payload
// (ObjectName is resolved to an object when the event fires, see Animator).
struct AnimationEventData {
    float Time = 0.0f;
    std::string Function;
    std::string Text;
    std::string ObjectName;
};

struct Vector3Key {
    float Time = 0.0f;
    Vector3 Value;
};

// Local pose keys of a child found by name or path from the animator's object ("" is the
// object itself); linear between keys, rotation as Euler degrees.
struct TransformTrack {
    std::string Path;
    std::vector<Vector3Key> Position;
    std::vector<Vector3Key> Rotation;
};

struct AnimatorState {
    std::string Name;
    float Length = 1.0f;
    bool Loop = false;
    float Speed = 1.0f;
    // A float parameter that multiplies Speed, when not empty.
    std::string SpeedParameter;
    std::vector<AnimationEventData> Events;
    std::vector<TransformTrack> Tracks;
    std::vector<AnimatorTransition> Transitions;
};

// The state machine an Animator plays, authored as a data asset ({"$type":
// "Engine.AnimatorController", ...}). The default state, or else the first, plays first;
// transitions from any state are tested before the current state's own.
class AnimatorController : public DataAsset {
  public:
    std::string DefaultState;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> AnyStateTransitions;

    // -1 when there is no such state.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultStateIndex() const;
};

}  // namespace tw

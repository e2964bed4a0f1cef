/*
 * Describes the animation types to the reflection registry under string names, so that data can
 * refer to classes, fields and enum values by text. One function does it all in a single pass,
 * starting with the resource types and the component base classes, then the small records, then
 * the state, controller and animator classes that are built from them. The field strings are the
 * names that stored data is matched by, so renaming a C++ member leaves them as they are, while
 * changing a string changes the data format.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/ResourcesRegistration.h"

namespace tw {

void RegisterAnimTypes() {
    // Runs first, ahead of the classes below, which build on what other modules register.
    RegisterResourceTypes();
    // Component and Behaviour form the base chain that Animator is attached to at the end of this
    // function.
    Class<Component>("Engine.Component").Base<Object>().Abstract();
    Class<Behaviour>("Engine.Behaviour").Base<Component>();

    Class<Keyframe>("Engine.Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    // The keys are a private member, reachable here because AnimationCurve names this very
    // function as a friend; the flags mark the field as private yet serialized.
    Class<AnimationCurve>("Engine.AnimationCurve")
        .Field("keys", &AnimationCurve::mKeys, kPrivate | kSerializeField);

    Enum<AnimatorParameterType>("Engine.AnimatorParameterType")
        .Value("Float", AnimatorParameterType::Float)
        .Value("Int", AnimatorParameterType::Int)
        .Value("Bool", AnimatorParameterType::Bool)
        .Value("Trigger", AnimatorParameterType::Trigger);
    Enum<AnimatorConditionMode>("Engine.AnimatorConditionMode")
        .Value("If", AnimatorConditionMode::If)
        .Value("IfNot", AnimatorConditionMode::IfNot)
        .Value("Greater", AnimatorConditionMode::Greater)
        .Value("Less", AnimatorConditionMode::Less)
        .Value("Equals", AnimatorConditionMode::Equals)
        .Value("NotEqual", AnimatorConditionMode::NotEqual);
    Class<AnimatorParameter>("Engine.AnimatorParameter")
        .Field("Name", &AnimatorParameter::Name)
        .Field("Type", &AnimatorParameter::Type)
        .Field("Default", &AnimatorParameter::Default);
    Class<AnimatorCondition>("Engine.AnimatorCondition")
        .Field("Parameter", &AnimatorCondition::Parameter)
        .Field("Mode", &AnimatorCondition::Mode)
        .Field("Threshold", &AnimatorCondition::Threshold);
    // To holds the name of a state, not an index, so reordering States in a controller keeps its
    // transitions valid while renaming a state breaks those that lead to it.
    Class<AnimatorTransition>("Engine.AnimatorTransition")
        .Field("To", &AnimatorTransition::To)
        .Field("Conditions", &AnimatorTransition::Conditions)
        .Field("HasExitTime", &AnimatorTransition::HasExitTime)
        .Field("ExitTime", &AnimatorTransition::ExitTime);
    Class<AnimationEventData>("Engine.AnimationEventData")
        .Field("Time", &AnimationEventData::Time)
        .Field("Function", &AnimationEventData::Function)
        .Field("Text", &AnimationEventData::Text)
        .Field("ObjectName", &AnimationEventData::ObjectName);
    Class<Vector3Key>("Engine.Vector3Key")
        .Field("Time", &Vector3Key::Time)
        .Field("Value", &Vector3Key::Value);
    Class<TransformTrack>("Engine.TransformTrack")
        .Field("Path", &TransformTrack::Path)
        .Field("Position", &TransformTrack::Position)
        .Field("Rotation", &TransformTrack::Rotation);
    // Events, Tracks and Transitions hold the records registered just above.
    Class<AnimatorState>("Engine.AnimatorState")
        .Field("Name", &AnimatorState::Name)
        .Field("Length", &AnimatorState::Length)
        .Field("Loop", &AnimatorState::Loop)
        .Field("Speed", &AnimatorState::Speed)
        .Field("SpeedParameter", &AnimatorState::SpeedParameter)
        .Field("Events", &AnimatorState::Events)
        .Field("Tracks", &AnimatorState::Tracks)
        .Field("Transitions", &AnimatorState::Transitions);
    Class<AnimatorController>("Engine.AnimatorController")
        .Base<DataAsset>()
        .Field("DefaultState", &AnimatorController::DefaultState)
        .Field("Parameters", &AnimatorController::Parameters)
        .Field("States", &AnimatorController::States)
        .Field("AnyStateTransitions", &AnimatorController::AnyStateTransitions);

    // Only the controller reference is registered. The current state, its time and the parameter
    // values are runtime data that the animator rebuilds when it is enabled.
    Class<Animator>("Engine.Animator")
        .Base<Behaviour>()
        .Field("mController", &Animator::mController, kPrivate | kSerializeField);
}

}  // namespace tw

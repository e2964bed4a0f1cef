/*
 * Builds the animator states that move the player's right hand for held tools and appends them to
 * the caller's list. Short key lists go through Clip, which turns them into tracks with a way back
 * to idle, while Event marks the moments that gameplay waits for. Add runs the shape helpers for
 * each tool and links the plain idle state with the raised hold through "IdleType". The idle state
 * must already be in the list when Add runs, because its way into the hold is added in place.
 */
#include "game/characters/PlayerToolStates.h"

#include <string>

#include "engine/core/Math.h"
#include "game/characters/PlayerTemplate.h"

namespace Game::Tidewend {

namespace {

using tw::Vector3;

constexpr const char* kHand = "RightHand";
const Vector3 kRest = PlayerTemplate::kHandRest;
// The raised hand of a held tool.
const Vector3 kHoldRest = PlayerTemplate::kHandRest + Vector3(0.0f, 0.12f, 0.05f);

// The offset is relative to kRest, but the rotation goes into the track unchanged, so an empty
// offset and euler mean the rest position with no turn.
struct Key {
    float time;
    Vector3 offset;
    Vector3 euler;
};

tw::AnimatorState Clip(const char* rName, float fLength, std::vector<Key> rKeys,
                       const char* rIdle) {
    tw::AnimatorState state;
    state.Name = rName;
    state.Length = fLength;
    tw::TransformTrack track;
    track.Path = kHand;
    for (const Key& key : rKeys) {
        // Offsets become absolute hand positions here: a y offset of 0.15 is stored as kRest.y +
        // 0.15.
        track.Position.push_back({key.time, kRest + key.offset});
        track.Rotation.push_back({key.time, key.euler});
    }
    state.Tracks = {track};
    // No conditions and an exit at 1.0, the clip's full length, so every clip made here falls back
    // to rIdle by itself.
    state.Transitions = {{rIdle, {}, true, 1.0f}};
    return state;
}

// Each event carries the same name, "OnAnimEvent"; the receiver can tell them apart only by rText.
void Event(tw::AnimatorState& rState, float fTime, const char* rText) {
    rState.Events.push_back({fTime, "OnAnimEvent", rText, ""});
}

// Raised back, brought down hard, back to rest.
tw::AnimatorState Swing(const char* rName, const char* rIdle, bool bHits) {
    // The first key is already the raised pose, so a restart begins with the blow. The hand then
    // turns from -70 to 55 degrees in 0.12 s and takes the other 0.33 s to settle.
    tw::AnimatorState s =
        Clip(rName, 0.45f,
             {{0.0f, {0.0f, 0.15f, -0.05f}, {-70.0f, 0.0f, 0.0f}},
              {PlayerToolStates::kHitTime, {0.0f, -0.05f, 0.12f}, {55.0f, 0.0f, 0.0f}},
              {0.45f, {}, {}}},
             rIdle);
    // The hammer passes false: it shares the motion but sends no "HitTarget".
    if (bHits)
        Event(s, PlayerToolStates::kHitTime, "HitTarget");
    return s;
}

tw::AnimatorState Thrust(const char* rName, const char* rIdle) {
    // The hand moves from z -0.1 to 0.4 in 0.12 s, and the hit falls on that farthest key.
    tw::AnimatorState s =
        Clip(rName, 0.45f,
             {{0.0f, {0.0f, 0.02f, -0.1f}, {}},
              {PlayerToolStates::kHitTime, {0.0f, 0.0f, 0.4f}, {-5.0f, 0.0f, 0.0f}},
              {0.45f, {}, {}}},
             rIdle);
    Event(s, PlayerToolStates::kHitTime, "HitTarget");
    return s;
}

// Wound back over the shoulder, flung forward: the tool leaves the hand on the way.
tw::AnimatorState Throw(const char* rName, const char* rIdle) {
    tw::AnimatorState s = Clip(rName, 0.6f,
                               {{0.0f, {}, {}},
                                {0.08f, {0.0f, 0.25f, -0.2f}, {-80.0f, 0.0f, 0.0f}},
                                {0.22f, {0.0f, 0.1f, 0.3f}, {40.0f, 0.0f, 0.0f}},
                                {0.6f, {}, {}}},
                               rIdle);
    // At 0.15 s the clip is halfway between the wound-back key at 0.08 and the flung key at 0.22,
    // so the release comes during the forward motion.
    Event(s, PlayerToolStates::kDropTime, "HookDrop");
    return s;
}

// Hand over hand, pulling the line in.
tw::AnimatorState Reel(const char* rIdle) {
    tw::AnimatorState s = Clip(PlayerToolStates::kHookRecv, 0.6f,
                               {{0.0f, {0.0f, 0.05f, 0.25f}, {20.0f, 0.0f, 0.0f}},
                                {0.2f, {0.0f, 0.1f, -0.15f}, {-30.0f, 0.0f, 0.0f}},
                                {0.4f, {0.0f, 0.05f, 0.2f}, {15.0f, 0.0f, 0.0f}},
                                {0.6f, {}, {}}},
                               rIdle);
    // At 0.45 s the second reach, keyed at 0.4, is over and the hand is on its way to rest.
    Event(s, PlayerToolStates::kRecvTime, "HookRecv");
    return s;
}

// Blade in ahead, pulled back along the side.
tw::AnimatorState Stroke(const char* rName, const char* rIdle) {
    // The stroke carries no event; it is motion only.
    return Clip(rName, 0.8f,
                {{0.0f, {0.0f, 0.0f, 0.3f}, {20.0f, 0.0f, 0.0f}},
                 {0.45f, {0.0f, -0.12f, -0.35f}, {-25.0f, 0.0f, 0.0f}},
                 {0.8f, {}, {}}},
                rIdle);
}

// The tool comes up from below.
tw::AnimatorState Raise(const char* rName, const char* rIdle) {
    return Clip(rName, 0.3f, {{0.0f, {0.0f, -0.35f, -0.1f}, {40.0f, 0.0f, 0.0f}}, {0.3f, {}, {}}},
                rIdle);
}

}  // namespace

tw::AnimatorParameter PlayerToolStates::IdleTypeParameter() {
    // It starts at 0, so idle does not pass into the hold until something sets the parameter to 1.
    return {"IdleType", tw::AnimatorParameterType::Int, 0.0f};
}

void PlayerToolStates::Add(std::vector<tw::AnimatorState>& rStates, const char* rIdle,
                           const char* rWalk) {
    // Taken by reference so that the state in the list itself changes. The new transition goes
    // behind those the state already has.
    for (tw::AnimatorState& state : rStates) {
        if (state.Name == rIdle)
            state.Transitions.push_back(
                {kIdleHold, {{"IdleType", tw::AnimatorConditionMode::Equals, 1.0f}}});
    }
    tw::AnimatorState hold;
    hold.Name = kIdleHold;
    hold.Length = 2.0f;
    hold.Loop = true;
    // The hand rises by 0.02 and sinks again; equal first and last keys let the two-second loop
    // close without a jump.
    hold.Tracks = {
        {kHand,
         {{0.0f, kHoldRest}, {1.0f, kHoldRest + Vector3(0.0f, 0.02f, 0.0f)}, {2.0f, kHoldRest}},
         {{0.0f, {-10.0f, 0.0f, 0.0f}}, {2.0f, {-10.0f, 0.0f, 0.0f}}}}};
    // Either exit is enough: "IdleType" leaving 1, or walking. "MoveSpeed" is not declared here,
    // so the controller that takes these states has to supply it.
    hold.Transitions = {{rIdle, {{"IdleType", tw::AnimatorConditionMode::NotEqual, 1.0f}}},
                        {rWalk, {{"MoveSpeed", tw::AnimatorConditionMode::Greater, 0.5f}}}};
    rStates.push_back(hold);

    // Add makes no transition into the use and switch states; they only lead back to rIdle.
    rStates.push_back(Swing("Hammer_Use", rIdle, false));
    rStates.push_back(Swing("Axe_Use", rIdle, true));
    rStates.push_back(Swing("Pickaxe_Use", rIdle, true));
    rStates.push_back(Swing("Sword_Use", rIdle, true));
    rStates.push_back(Thrust("Spear_Use", rIdle));
    rStates.push_back(Throw("AnimHookDrop", rIdle));
    rStates.push_back(Throw("AnimPoleDrop", rIdle));
    rStates.push_back(Reel(rIdle));
    rStates.push_back(Stroke("Oar_Use", rIdle));
    for (const char* name : {"Hammer_Switch", "Hook_Switch", "Pole_Switch", "Oar_Switch",
                             "Spear_Switch", "Axe_Switch", "Pickaxe_Switch", "Sword_Switch"})
        rStates.push_back(Raise(name, rIdle));
}

}  // namespace Game::Tidewend

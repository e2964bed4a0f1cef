/*
 * Makes a monster's animations from formulas, without animation files. OffsetOf says how far a
 * part is from its rest pose, given the clip, the time and the part's role, phase and amount;
 * MakeState samples it into the tracks of one state; Build makes five states that way and links
 * them with transitions. Offsets are added to the rest pose, so the same formulas serve bodies of
 * quite different shape.
 */
#include "game/characters/MonsterAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace Game::Tidewend {

namespace {

// A full turn in radians. A sine of a whole number of turns has the same value at t = 0 and t = 1,
// which lets the looping clips close without a jump.
constexpr float kTau = 6.28318530718f;
// Intervals per clip, giving nine keys. Eight is enough for the double wave to be sampled at its
// peaks: at t = 1/8 it is sin(90 degrees) = 1. With four intervals each key would fall on a zero
// of that wave and the motion would vanish.
constexpr int kKeys = 8;

enum class EClip { Idle, Walk, Sleep, Death, Attack };

// Added to the rest pose axis by axis; the angles are in degrees.
struct Offset {
    tw::Vector3 Position;
    tw::Vector3 Euler;
};

// How far a part is moved from its rest pose at t in [0, 1] of a clip.
Offset OffsetOf(EClip clip, const MonsterMotion& m, float t) {
    const float wave = std::sin(kTau * t);
    const float wave2 = std::sin(2.0f * kTau * t);
    // Rises and falls once over the clip: the strike.
    const float pulse = std::sin(0.5f * kTau * t);
    // Falls over in the first half of the clip and stays down.
    const float fall = std::min(1.0f, 2.0f * t);
    // Meant for claws, whose phase is 0 on the left and 1 on the right: -1 is left, +1 is right.
    const float side = m.Phase < 0.5f ? -1.0f : 1.0f;
    Offset o;
    // A clip without a branch in a role leaves the part at rest, as a leg in Idle or a tail in
    // Death. Where the chain ends in a plain else, that branch is Attack.
    switch (m.Role) {
        case EMonsterPart::Static:
            break;
        // Amount scales the travel, not the angles. With 0.5, Death lowers the body by 0.3 and
        // rolls it 85 degrees within the first half of the clip. Walking bobs twice per cycle,
        // once for each pair of legs.
        case EMonsterPart::Body:
            if (clip == EClip::Idle)
                o.Position.y = 0.015f * m.Amount * wave;
            else if (clip == EClip::Walk)
                o.Position.y = 0.04f * m.Amount * wave2;
            else if (clip == EClip::Sleep)
                o.Position.y = -m.Amount + 0.01f * m.Amount * wave;
            else if (clip == EClip::Death)
                o = {{0.0f, -0.6f * m.Amount * fall, 0.0f}, {0.0f, 0.0f, 85.0f * fall}};
            else
                o.Euler.x = -8.0f * pulse;
            break;
        // Amount is used by the strike alone: with 0.25 the head is 0.25 further forward and 15
        // degrees lower at t = 0.5.
        case EMonsterPart::Head:
            if (clip == EClip::Idle)
                o.Euler.y = 10.0f * wave;
            else if (clip == EClip::Walk)
                o.Euler.x = 6.0f * wave2;
            else if (clip == EClip::Sleep)
                o.Euler.x = 25.0f;
            else if (clip == EClip::Death)
                o.Euler.x = 30.0f * fall;
            else
                o = {{0.0f, 0.0f, m.Amount * pulse}, {15.0f * pulse, 0.0f, 0.0f}};
            break;
        // The phase is 0 or 1 and is worth half a turn: at t = 0.25 a leg of phase 0 stands at +30
        // degrees and one of phase 1 at -30.
        case EMonsterPart::Leg:
            // Amount: +1 front, -1 back. A hanging leg turned by +x swings backwards.
            if (clip == EClip::Walk)
                o.Euler.x = 30.0f * std::sin(kTau * t + m.Phase * 0.5f * kTau);
            else if (clip == EClip::Sleep)
                o.Euler.x = -80.0f * m.Amount;
            else if (clip == EClip::Death)
                o.Euler.x = -20.0f * m.Amount * fall;
            else if (clip == EClip::Attack && m.Amount > 0.0f)
                o.Euler.x = -15.0f * pulse;
            break;
        case EMonsterPart::Tail:
            if (clip == EClip::Idle)
                o.Euler.y = 8.0f * wave;
            else if (clip == EClip::Walk)
                o.Euler.y = 20.0f * wave2;
            else if (clip == EClip::Sleep)
                o.Euler.y = 30.0f;
            else if (clip == EClip::Attack)
                o.Euler.y = 10.0f * wave2;
            break;
        // In the strike the side turns both claws inwards. A left scorpion claw rests at -20
        // degrees of yaw and reaches +5 at the peak, the right one mirrors it.
        case EMonsterPart::Claw:
            if (clip == EClip::Idle)
                o.Euler.x = 4.0f * wave;
            else if (clip == EClip::Walk)
                o.Euler.x = 10.0f * std::sin(kTau * t + m.Phase * 0.5f * kTau);
            else if (clip == EClip::Sleep)
                o.Euler.x = 20.0f;
            else if (clip == EClip::Death)
                o.Euler.x = 25.0f * fall;
            else
                o = {{0.0f, 0.0f, m.Amount * pulse}, {-35.0f * pulse, -side * 25.0f * pulse, 0.0f}};
            break;
        // The phase is the place along the body, 0 at the front, so the segments form a wave
        // instead of moving as one. Sleep ignores t and holds a fixed curve. The strike lifts the
        // front most: with Amount 0.12, phase 0 rises by 0.12 and phase 6/7 by about 0.017.
        case EMonsterPart::Segment:
            if (clip == EClip::Idle)
                o.Position.x = 0.3f * m.Amount * std::sin(kTau * (t + m.Phase));
            else if (clip == EClip::Walk)
                o.Position.x = m.Amount * std::sin(kTau * (2.0f * t + m.Phase));
            else if (clip == EClip::Sleep)
                o.Position.x = 1.2f * m.Amount * std::sin(1.5f * kTau * m.Phase);
            else if (clip == EClip::Death)
                o.Euler.z = 80.0f * fall;
            else
                o.Position.y = m.Amount * (1.0f - m.Phase) * pulse;
            break;
        // Only the root of the tail needs to turn, since the links hang below one another.
        // Positive x bends it further forward over the back.
        case EMonsterPart::Sting:
            if (clip == EClip::Idle)
                o.Euler.x = 5.0f * wave;
            else if (clip == EClip::Walk)
                o.Euler.x = 8.0f * wave2;
            else if (clip == EClip::Sleep)
                o.Euler.x = -25.0f;
            else if (clip == EClip::Death)
                o.Euler.x = -30.0f * fall;
            else
                o.Euler.x = 45.0f * pulse;
            break;
    }
    return o;
}

tw::AnimatorState MakeState(const char* rName, EClip clip, float fLength, bool bLoop,
                            const std::vector<MonsterModel::AnimatedPart>& rParts) {
    tw::AnimatorState state;
    state.Name = rName;
    state.Length = fLength;
    state.Loop = bLoop;
    for (const MonsterModel::AnimatedPart& part : rParts) {
        tw::TransformTrack track;
        track.Path = part.Path;
        // The last index is included so that a key lies at the very end. Walk, 0.6 long, gets keys
        // at 0, 0.075 and so on up to 0.6.
        for (int i = 0; i <= kKeys; ++i) {
            const float t = static_cast<float>(i) / kKeys;
            const Offset o = OffsetOf(clip, part.Move, t);
            track.Position.push_back({t * fLength, part.Position + o.Position});
            track.Rotation.push_back({t * fLength, part.Euler + o.Euler});
        }
        state.Tracks.push_back(std::move(track));
    }
    return state;
}

tw::AnimatorCondition When(const char* rParameter, tw::AnimatorConditionMode eMode,
                           float fThreshold = 0.0f) {
    return {rParameter, eMode, fThreshold};
}

}  // namespace

// The caller owns the result. With an empty list the states have no tracks, but their transitions
// and the hit event remain.
std::unique_ptr<tw::AnimatorController> MonsterAnimation::Build(
    const std::vector<MonsterModel::AnimatedPart>& rParts) {
    using Mode = tw::AnimatorConditionMode;
    auto controller = std::make_unique<tw::AnimatorController>();
    controller->DefaultState = "Idle";
    // All start at zero, so a new monster is standing, awake and alive.
    controller->Parameters = {{"MoveSpeed", tw::AnimatorParameterType::Float, 0.0f},
                              {"Sleep", tw::AnimatorParameterType::Bool, 0.0f},
                              {"IsDied", tw::AnimatorParameterType::Bool, 0.0f}};

    tw::AnimatorState idle = MakeState("Idle", EClip::Idle, 2.0f, true, rParts);
    // Idle and Walk share the threshold, so a speed of exactly 0.5 meets neither condition and the
    // current state goes on.
    idle.Transitions.push_back({"Walk", {When("MoveSpeed", Mode::Greater, 0.5f)}});
    tw::AnimatorState walk = MakeState("Walk", EClip::Walk, 0.6f, true, rParts);
    walk.Transitions.push_back({"Idle", {When("MoveSpeed", Mode::Less, 0.5f)}});
    tw::AnimatorState sleep = MakeState("Sleep", EClip::Sleep, 3.0f, true, rParts);
    sleep.Transitions.push_back({"Idle", {When("Sleep", Mode::IfNot)}});
    tw::AnimatorState death = MakeState("Death", EClip::Death, 0.8f, false, rParts);
    // The clip does not loop and its fall is complete at half length, so the body stays down until
    // IsDied is cleared.
    death.Transitions.push_back({"Idle", {When("IsDied", Mode::IfNot)}});
    tw::AnimatorState attack = MakeState("Attack", EClip::Attack, kAttackLength, false, rParts);
    // The hit falls on the peak of the strike: 0.4 of 0.8 is t = 0.5, where the pulse is 1.
    // Changing one of the two constants alone would separate the blow from the picture.
    attack.Events.push_back({kHitTime, "OnAnimEvent", "HitTarget", ""});
    // No condition, only the exit time: 1.0 is the full length of the clip.
    attack.Transitions.push_back({"Idle", {}, true, 1.0f});

    controller->States = {std::move(idle), std::move(walk), std::move(sleep), std::move(death),
                          std::move(attack)};
    // These apply from whichever state is playing. Sleep also asks for IsDied to be false, so the
    // two never compete and a monster killed in its sleep goes to Death.
    controller->AnyStateTransitions = {
        {"Death", {When("IsDied", Mode::If)}},
        {"Sleep", {When("Sleep", Mode::If), When("IsDied", Mode::IfNot)}},
    };
    return controller;
}

}  // namespace Game::Tidewend

/*
 * Gathers a creature's displacement for the frame into a single vector and hands it to the
 * character controller in one move. OnSpawn caches the animator, controller and destructible; the
 * later steps read those references and skip their work or fall back to a plain value when one is
 * gone. Subclasses steer by setting the move direction before the base Update runs, and the
 * walking animation and move sounds follow from that same direction. The static ground lookup
 * needs no character and serves to put points on the scene.
 */
#include "game/characters/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/WaterSurface.h"
#include "game/combat/DestructibleCharacterComponent.h"
#include "game/data/GameSetting.h"
#include "game/objects/WaterExtension.h"
#include "game/sound/IAudio.h"
#include "game/stats/PropertiesCharacter.h"

namespace Game::Tidewend {

Character::Character() = default;
Character::~Character() = default;

tw::Vector3 Character::HighAlignScene(const tw::Vector3& rPosition, const tw::Vector3& rHitOffset,
                                      const std::vector<std::string>& rLayers) {
    const GameSetting* setting = GameSetting::Instance();
    const float distance = setting != nullptr ? setting->CharacterSpawnHightAlignDistance : 0.0f;
    tw::RaycastHit hit;
    // Starting a third of the length up lets the ray find ground slightly above the point too: a
    // distance of 9 starts 3 above it and reaches 6 below.
    const tw::Vector3 origin = rPosition + tw::Vector3(0.0f, distance / 3.0f, 0.0f);
    if (tw::Physics::Raycast(origin, tw::Vector3::Down(), hit, distance,
                             tw::LayerMask::GetMask(rLayers)))
        return hit.point + rHitOffset;
    return rPosition;
}

tw::Vector3 Character::HighAlignScene(const tw::Vector3& rPosition) {
    const GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return rPosition;
    return HighAlignScene(rPosition, setting->CharacterSpawnHightAlignOffset,
                          setting->CharacterSpawnHightAlignLayers);
}

void Character::OnSpawn() {
    Skerrow::GameObjectPrefab::OnSpawn();
    mAnimator = GetComponentInChildren<tw::Animator>();
    mController = GetComponent<tw::CharacterController>();
    mDestructibleChar = GetComponent<DestructibleCharacterComponent>();
}

// The rate is a fraction added to 1, so a speed of 2 with a rate of 0.25 gives 2.5, and a rate of
// 0 changes nothing.
float Character::FinishMoveSpeed() const {
    const PropertiesCharacter* properties = FinishCharProperties();
    return properties != nullptr ? MoveSpeed * (1.0f + properties->MoveSpeedRate) : MoveSpeed;
}

// Looks the record up on each call, so a destructible that has gone yields null and callers must
// check.
PropertiesCharacter* Character::FinishCharProperties() const {
    DestructibleCharacterComponent* destructible = mDestructibleChar.Get();
    return destructible != nullptr ? destructible->FinishCharProperties() : nullptr;
}

tw::CharacterController* Character::Controller() const {
    return mController.Get();
}

tw::Animator* Character::GetAnimator() const {
    return mAnimator.Get();
}

DestructibleCharacterComponent* Character::DestructibleChar() const {
    return mDestructibleChar.Get();
}

tw::Vector3 Character::PlaneMovement() const {
    if (mMoveDirection == tw::Vector3::Zero())
        return tw::Vector3::Zero();
    // Scaled by the frame time here, so the result is a distance and must not be multiplied by it
    // again.
    return WorldMoveDirection() * FinishMoveSpeed() * tw::Time::DeltaTime();
}

tw::Vector3 Character::WorldMoveDirection() const {
    return GetTransform()->GetRotation() * mMoveDirection;
}

void Character::Update() {
    const float delta = tw::Time::DeltaTime();
    // The terms are distances for this frame: a Gravity of 2 over 0.02 seconds sinks 0.04.
    // GetAdditionMovment is added unscaled, so an override has to apply the frame time itself.
    tw::Vector3 movement =
        tw::Vector3(0.0f, -1.0f, 0.0f) * Gravity * delta + GetAdditionMovment() + PlaneMovement();
    if (tw::WaterSurface* water = Water.Get())
        movement += WaterExtension::GetAlgenMovment(water, GetTransform()->GetPosition(),
                                                    WaterAlgenSpeed, WaterAlgenHightOffset, false);
    DoMove(movement);
    UpdateAnimationState();

    const bool swimming = InWater();
    IAudio* sound = swimming ? SwimSfx.get() : FootSfx.get();
    const float now = tw::Time::GameTime();
    // mMoveSfxLastTime holds the earliest time for the next sound: played at 10 with an interval
    // of 0.45, it blocks until 10.45. Both sounds share it, so stepping into water waits out the
    // last foot-step's interval.
    if (sound != nullptr && !(mMoveDirection == tw::Vector3::Zero()) && now >= mMoveSfxLastTime) {
        mMoveSfxLastTime =
            now + (swimming ? tw::Random::Range(SwimSfxIntervalMin, SwimSfxIntervalMax)
                            : tw::Random::Range(FootSfxIntervalMin, FootSfxIntervalMax));
        sound->Play();
    }
}

void Character::UpdateAnimationState() {
    if (tw::Animator* animator = mAnimator.Get())
        animator->SetFloat("MoveSpeed", PlaneMovement().Magnitude() > 0.0f ? 1.0f : 0.0f);
}

void Character::DoMove(tw::Vector3 rMovment) {
    if (tw::CharacterController* controller = mController.Get())
        controller->Move(rMovment);
}

void Character::BroadcastAnimEvent(const std::string& rParam) {
    OnSelfAnimEvent(rParam);
    OnAnimEvent.Invoke(rParam);
}

void Character::SubscribeAnimEvent(AnimEventHandler rHandler) {
    OnAnimEvent.Subscribe(std::move(rHandler));
}

void Character::UnsubscribeAnimEvent(const AnimEventHandler& rHandler) {
    OnAnimEvent.Unsubscribe(rHandler);
}

void Character::OnSelfAnimEvent(const std::string&) {}

void Character::SetAnimatorParam(const std::string& rName, float fValue) {
    if (tw::Animator* animator = mAnimator.Get())
        animator->SetFloat(rName, fValue);
}

void Character::SetAnimatorParam(const std::string& rName, bool bValue) {
    if (tw::Animator* animator = mAnimator.Get())
        animator->SetBool(rName, bValue);
}

void Character::SetAnimatorParam(const std::string& rName, int nValue) {
    if (tw::Animator* animator = mAnimator.Get())
        animator->SetInteger(rName, nValue);
}

void Character::PlayAnimator(const std::string& rAnimName) {
    if (tw::Animator* animator = mAnimator.Get())
        animator->Play(rAnimName);
}

}  // namespace Game::Tidewend

/*
 * Runs the player's body each frame: Update refreshes the ground state, tests for boarding and
 * plays the shake before the character's own step, so Gravity is settled by then. DoMove moves the
 * controller and then drives the held tool along the camera ray. OnMove and the attack callbacks
 * store state that later frames read, while the look methods turn the body at once. A press
 * reaches the tool through mUsed and mUseTime, which UpdateItemUse evaluates. Start binds two hub
 * slots to this object, and OnDestroy has to clear them.
 */
#include "game/characters/CharacterPlayer.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/Shock.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemSlot.h"
#include "game/objects/IPickHUD.h"
#include "game/player/MPlayer.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/IAudio.h"
#include "game/stats/PropertiesCharacter.h"

namespace Game::Tidewend {

namespace {

int ShipMask() {
    return tw::LayerMask::GetMask({GameSetting::kBuildingLayerName});
}

int GroundMask() {
    return tw::LayerMask::GetMask({GameSetting::kBuildingLayerName, GameSetting::kIslandLayerName});
}

int AimMask() {
    return tw::LayerMask::GetMask({"Island", "IslandCollider", "Monster", "MonsterShark"});
}

// Lower bound first, then the upper: a swapped authored range gives a defined answer.
float ClampLowerFirst(float fValue, float fMin, float fMax) {
    // With a swapped pair of 80 and -30, a value of 0 is below 80 and gives 80, while 100 passes
    // this test and gives -30; std::clamp leaves such a pair undefined.
    if (fValue < fMin)
        return fMin;
    if (fValue > fMax)
        return fMax;
    return fValue;
}

bool AllowControl() {
    // Without a world model, control counts as allowed.
    const IWorldModel* world = IWorldModel::Get();
    return world == nullptr || world->AllowControl();
}

}  // namespace

CharacterPlayer::CharacterPlayer() = default;
CharacterPlayer::~CharacterPlayer() = default;

IslandPrefab* CharacterPlayer::InIsland() const {
    return mInIsland.Get();
}

bool CharacterPlayer::InWater() const {
    // Also true before the first probe has run, and once the island last found is gone.
    return !mInShip && !mInIsland;
}

IPickHUD* CharacterPlayer::PickHUD() const {
    return mPickHUD.Get();
}

tw::Ray CharacterPlayer::AimRay() const {
    if (const tw::Camera* camera = MainCamera.Get())
        return camera->ViewportPointToRay(tw::Vector3(0.5f, 0.5f, 0.0f));
    const tw::Transform* self = GetTransform();
    return tw::Ray(self->GetPosition(), self->Forward());
}

void CharacterPlayer::SetParent(tw::Transform* rTransform) {
    tw::Transform* self = GetTransform();
    if (self->GetParent() != rTransform)
        self->SetParent(rTransform, true);
}

void CharacterPlayer::OnEnable() {
    Character::OnEnable();
    tw::PlayerControls::Register(this);
}

void CharacterPlayer::OnDisable() {
    // The reverse of OnEnable: input is cut off before the base class takes down its part.
    tw::PlayerControls::Unregister(this);
    Character::OnDisable();
}

void CharacterPlayer::Start() {
    Character::Start();
    Character::OnSpawn();
    // Has to be read before the first Update, because UpdateBoarding sets Gravity to 0 and
    // UpdateGround restores it from this copy.
    mStartGravity = Gravity;
    // Made in the background now, so that the first step is heard.
    for (const IAudio* sound : {FootSfx.get(), SwimSfx.get()}) {
        if (sound != nullptr)
            AudioClipLibrary::Prepare(*sound);
    }
    if (const GameSetting* setting = GameSetting::Instance())
        MoveSpeed = setting->PlayerMoveSpeedBase;
    if (!Rotation)
        Rotation = tw::Ref<tw::Transform>(GetTransform()->Find("Rotation"));
    // Needs Rotation resolved just above, since the camera is searched only beneath it. Without a
    // camera OnHold returns early, so neither labels nor tools are driven.
    if (tw::Transform* rotation = Rotation.Get())
        MainCamera = tw::Ref<tw::Camera>(rotation->GetComponentInChildren<tw::Camera>());
    if (IWorldModel* world = IWorldModel::Get())
        world->OnSpawnPlayer(this);
    if (GameEvent* events = GameEvent::Instance()) {
        // Assigned, not added: each slot then holds this player alone, whatever was bound before.
        events->ImplDoAttack = Skerrow::Delegate<void()>(this, &CharacterPlayer::OnAttack);
        events->ImplDoCameraShock =
            Skerrow::Delegate<void(Shock*, bool)>(this, &CharacterPlayer::OnCameraShock);
    }
}

void CharacterPlayer::OnDestroy() {
    Character::OnDestroy();
    if (IWorldModel* world = IWorldModel::Current())
        world->OnSpawnPlayer(nullptr);
    // A hub that was never made holds nothing to clear.
    if (GameEvent* events = GameEvent::GInstance.Get()) {
        // The delegates are bound to this object; left in place, a later attack or shake would
        // call into a destroyed player.
        events->ImplDoAttack = nullptr;
        events->ImplDoCameraShock = nullptr;
    }
}

void CharacterPlayer::Update() {
    const GameSetting* setting = GameSetting::Instance();
    // Without settings the tick is 0 and the ground is probed every frame. With a tick of 0.2 and
    // a last probe at 10.0, the next one runs in the first frame at 10.2 or later.
    const float tick = setting != nullptr ? setting->TickDefault : 0.0f;
    if (tw::Time::GameTime() - mLastUpdateParentTime >= tick)
        UpdateGround();
    // Comes after the probe to see a fresh mInShip. In a probe frame off the ship, UpdateGround
    // first restores Gravity and this cast may set it to 0 again; between probes a single hit
    // keeps it at 0.
    if (!mInShip)
        UpdateBoarding();
    UpdateCameraShock();
    Character::Update();
}

void CharacterPlayer::UpdateGround() {
    mInShip = false;
    mInIsland = {};
    mLastUpdateParentTime = tw::Time::GameTime();

    tw::RaycastHit hit;
    // The ray starts 1 unit above the position and is 4 long, so it reaches 3 units below it.
    // Starting higher keeps ground level with the position from being missed.
    const tw::Vector3 origin = GetTransform()->GetPosition() + tw::Vector3(0.0f, 1.0f, 0.0f);
    IWorldModel* world = IWorldModel::Get();
    if (!tw::Physics::Raycast(origin, tw::Vector3::Down(), hit, kProbeLength, GroundMask()) ||
        hit.collider == nullptr) {
        SetParent(nullptr);
    } else {
        const tw::Transform& ground = *hit.collider->GetTransform();
        const int layer = hit.collider->GetGameObject()->GetLayer();
        if (layer == tw::LayerMask::NameToLayer(GameSetting::kIslandLayerName)) {
            IWorldModel::IslandGround island;
            if (world != nullptr)
                island = world->FindIsland(ground);
            mInIsland = island.Island;
            SetParent(mInIsland ? island.Transform : nullptr);
            // An island can only have come from world, so world is not null when MarkPlayerLanded
            // is called. Its result decides whether the landing is broadcast, so standing on an
            // island does not by itself raise the event at each probe.
            if (IslandPrefab* landed = mInIsland.Get();
                landed && world->MarkPlayerLanded(*landed)) {
                if (GameEvent* events = GameEvent::Instance())
                    events->BroadcastStatLandingIsland(island.Setting);
            }
        } else {
            // GroundMask holds just the building and island layers, so a hit off the island layer
            // is a ship piece.
            mInShip = true;
            SetParent(world != nullptr ? world->FindShipBuildingRoot(ground) : nullptr);
        }
    }
    // Only the boarding cast sets Gravity to 0; off the ship it comes back here, or a
    // player who once climbed aboard would hover wherever it went.
    if (!mInShip)
        Gravity = mStartGravity;
}

void CharacterPlayer::UpdateBoarding() {
    const tw::CharacterController* controller = mController.Get();
    if (controller == nullptr)
        return;
    // Only the horizontal part of the movement aims the cast, so falling or rising does not tilt
    // it.
    tw::Vector3 planar = PlaneMovement();
    planar.y = 0.0f;
    const tw::Vector3 up = tw::Vector3::Up();
    const tw::Vector3 bottom = GetTransform()->GetPosition() + controller->GetCenter() -
                               up * (controller->GetHeight() * 0.5f);
    const tw::Vector3 top = bottom + up * controller->GetHeight();
    tw::RaycastHit hit;
    // A ship piece within 2 units in the direction of movement turns gravity off, so the player is
    // not pulled back down while DoMove lifts it out of the piece.
    if (tw::Physics::CapsuleCast(bottom, top, controller->GetRadius(), planar.Normalized(), hit,
                                 kBoardingDistance, ShipMask()))
        Gravity = 0.0f;
}

void CharacterPlayer::UpdateCameraShock() {
    Shock* shock = CameraShock.get();
    tw::Camera* camera = MainCamera.Get();
    // A start time of 0 or less means no shake is running.
    if (!(CameraShockStarTime > 0.0f) || shock == nullptr || camera == nullptr)
        return;
    tw::Transform* shaken = camera->GetTransform();
    // A true result ends the shake: the copy is dropped, and the camera returns to its local
    // origin so that no offset from the last frame stays behind.
    if (shock->Update(CameraShockStarTime, shaken)) {
        CameraShock.reset();
        CameraShockStarTime = -1.0f;
        shaken->SetLocalPosition(tw::Vector3::Zero());
    }
}

void CharacterPlayer::DoMove(tw::Vector3 rMovment) {
    if (tw::CharacterController* controller = mController.Get()) {
        const tw::Vector3 bottom = GetTransform()->GetPosition() - controller->GetCenter();
        const tw::Vector3 top = bottom + tw::Vector3(0.0f, controller->GetHeight() * 1.5f, 0.0f);
        // The tested capsule has 1.2 times the controller's radius and spans 1.5 times its height,
        // so pieces close to the controller count too. The lift scales with the frame time: at
        // 0.02 s it adds 5 * 0.02 = 0.1 units.
        if (tw::Physics::CheckCapsule(bottom, top, controller->GetRadius() * 1.2f, ShipMask()))
            rMovment += tw::Vector3::Up() * (kPushOutSpeed * tw::Time::DeltaTime());
        controller->Move(rMovment);
    }
    // Runs after the move so that the aim ray starts from this frame's position, and also when
    // there is no controller.
    OnHold();
}

void CharacterPlayer::OnHold() {
    if (!MainCamera)
        return;
    const tw::Ray ray = AimRay();
    UpdatePickHUD(ray);
    UpdateItemUse(ray);
}

void CharacterPlayer::UpdatePickHUD(const tw::Ray& rRay) {
    const float now = tw::Time::GameTime();
    if (now - mLastRefreshPickHUDTime < kPickHUDInterval)
        return;
    // Stored before the cast, so a look that finds nothing waits out the interval as well.
    mLastRefreshPickHUDTime = now;
    mPickHUD = {};
    const GameSetting* setting = GameSetting::Instance();
    tw::RaycastHit hit;
    if (setting != nullptr &&
        tw::Physics::Raycast(rRay.origin, rRay.direction, hit, setting->PlayerPickHUDDistance,
                             setting->PlayerPickHUDMask()) &&
        hit.collider != nullptr)
        mPickHUD = tw::Ref<IPickHUD>(hit.collider->GetComponentInParent<IPickHUD>());
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastPickHUDChanged(mPickHUD.Get());
}

ItemBehaviorHold* CharacterPlayer::HeldBehaviour() {
    // The slot owns the behaviour that is returned; fetch it anew instead of keeping the pointer,
    // as a use may replace it.
    MPlayer* player = MPlayer::Instance();
    ItemSlot* slot = player != nullptr ? player->HoldSlot.get() : nullptr;
    ItemBehavior* behaviour = slot != nullptr ? slot->Behavior.get() : nullptr;
    return behaviour != nullptr ? behaviour->Cast<ItemBehaviorHold>() : nullptr;
}

float CharacterPlayer::UseCoolDown(const ItemBehaviorHold& rHold) {
    const PropertiesCharacter* properties = FinishCharProperties();
    const float rate = properties != nullptr ? properties->FinishAttackSpeedRate() : 1.0f;
    // A higher rate shortens the wait: a UseCD of 1.0 at rate 2 gives 0.5 s. Without properties
    // the rate is 1 and UseCD applies unchanged.
    if (rate > 0.0f)
        return rHold.UseCD() / rate;
    // A rate of 0 or less would give an endless or negative cool-down.
    if (!mRateReported) {
        mRateReported = true;
        tw::Log::Error(tw::Format(
            "CharacterPlayer: attack-speed rate {0} is not positive; the tool's own cool-down "
            "applies",
            rate));
    }
    return rHold.UseCD();
}

void CharacterPlayer::UpdateItemUse(const tw::Ray& rRay) {
    ItemBehaviorHold* hold = HeldBehaviour();
    if (hold == nullptr)
        return;
    hold->Hold(rRay);
    const float coolDown = UseCoolDown(*hold);
    const float now = tw::Time::GameTime();
    // There are two ways in. The -1 from a fresh press uses the tool at once, even if the button
    // is already up; otherwise a held button repeats after the cool-down. With a cool-down of 0.5
    // and a use at 10.0, the next comes at 10.5 or just after.
    if (mUseTime == -1.0f || (mUsed && now - mUseTime >= coolDown)) {
        // The use may replace the held slot's behaviour: it is not touched afterwards.
        hold->Use(rRay);
        mUseTime = now;
    }

    // The aim report keeps its own clock and names whatever destructible the ray meets, whether or
    // not the tool was used this frame. It needs a held tool, because the method returns earlier
    // without one.
    if (now - mUpdateAimTime < kAimReportInterval)
        return;
    mUpdateAimTime = now;
    const GameSetting* setting = GameSetting::Instance();
    tw::RaycastHit hit;
    if (setting == nullptr ||
        !tw::Physics::Raycast(rRay.origin, rRay.direction, hit, setting->PlayerAimDistance,
                              AimMask()) ||
        hit.collider == nullptr)
        return;
    if (auto* target = hit.collider->GetComponentInParent<DestructibleComponent>()) {
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastPlayerAttackHited(target);
    }
}

void CharacterPlayer::OnAttack() {
    if (!AllowControl())
        return;
    // A press and release in one call can still give a use: OnEndAttack clears mUsed, but the -1
    // in mUseTime stays until UpdateItemUse sees it.
    OnBeginAttack();
    OnEndAttack();
}

void CharacterPlayer::OnBeginAttack() {
    if (!AllowControl())
        return;
    ItemBehaviorHold* hold = HeldBehaviour();
    if (hold == nullptr)
        return;
    // During the cool-down mUseTime is left alone, so rapid presses cannot beat it; a button kept
    // down gets its use when the remaining time is over.
    if (UseCoolDown(*hold) <= tw::Time::GameTime() - mUseTime)
        mUseTime = -1.0f;
    mUsed = true;
}

void CharacterPlayer::OnEndAttack() {
    // Whatever the control flags: a panel that takes control away between the press and
    // the release would otherwise leave the tool using itself.
    mUsed = false;
}

void CharacterPlayer::OnMove(const tw::InputValue& value) {
    if (!AllowControl())
        return;
    if (const MPlayer* player = MPlayer::Instance(); player != nullptr && player->IsFullWeight()) {
        // Clears the stored direction, or a player who became too heavy while walking would keep
        // going.
        mMoveDirection = tw::Vector3::Zero();
        ShowFullWeightTips();
        return;
    }
    if (const IWorldModel* world = IWorldModel::Get(); world != nullptr && world->InControlShip())
        return;
    const tw::Vector2 stick = value.Get();
    // Tested before the pitch is added, so releasing the stick while diving stops the player
    // instead of letting it drift along the view.
    if (stick.x == 0.0f && stick.y == 0.0f) {
        mMoveDirection = tw::Vector3::Zero();
        return;
    }
    // Looking down (a positive pitch) dives; a full 90 degrees as much as the stick.
    const float vertical = Diving ? -FPLookUpAngle / 90.0f : 0.0f;
    // Diving with the stick at (0, 1) and a pitch of 45 gives (0, -0.5, 1), normalized to about
    // (0, -0.45, 0.89).
    mMoveDirection = tw::Vector3(stick.x, vertical, stick.y).Normalized();
}

void CharacterPlayer::ShowFullWeightTips() {
    const float now = tw::Time::GameTime();
    if (now - mLastTime <= kOverWeightTipInterval)
        return;
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastTips(kOverWeightTip);
    mLastTime = now;
}

void CharacterPlayer::OnLook(tw::Vector2 rDelta) {
    const IWorldModel* world = IWorldModel::Get();
    if (world != nullptr && !(world->AllowControl() && world->AllowControlCamera()))
        return;
    const GameSetting* setting = GameSetting::Instance();
    const tw::Vector2 speed = setting != nullptr ? setting->PlayerLookSpeed : tw::Vector2(1, 1);
    const tw::Vector2 range =
        setting != nullptr ? setting->PlayerLookUpRange : tw::Vector2(80.0f, -30.0f);
    FPLookLeftRightAngle += rDelta.x * speed.x;
    GetTransform()->SetLocalRotation(
        tw::Quaternion::AngleAxis(FPLookLeftRightAngle, tw::Vector3::Up()));
    // range.x is the largest pitch (down) and range.y the smallest (up), hence the swapped order
    // here. With the fallback of 80 and -30, a pitch of 95 becomes 80 and one of -45 becomes -30.
    FPLookUpAngle = ClampLowerFirst(FPLookUpAngle + rDelta.y * speed.y, range.y, range.x);
    if (tw::Transform* rotation = Rotation.Get())
        rotation->SetLocalRotation(tw::Quaternion::AngleAxis(FPLookUpAngle, tw::Vector3::Right()));
}

void CharacterPlayer::LookAt(tw::Vector3 rWorldPoint) {
    tw::Transform* body = GetTransform();
    tw::Transform* pitchNode = Rotation.Get();
    const tw::Vector3 from = pitchNode ? pitchNode->GetPosition() : body->GetPosition();
    tw::Vector3 dir = rWorldPoint - from;
    // The yaw is the body's local rotation, so the direction is read in its parent's space.
    if (tw::Transform* parent = body->GetParent())
        dir = parent->InverseTransformDirection(dir);
    const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // The point coincides with the view's origin and gives no direction, so both angles stay as
    // they are.
    if (flat <= 0.0f && dir.y == 0.0f)
        return;
    constexpr float kDegrees = 57.29577951308232f;
    const GameSetting* setting = GameSetting::Instance();
    const tw::Vector2 range =
        setting != nullptr ? setting->PlayerLookUpRange : tw::Vector2(80.0f, -30.0f);
    // Straight above or below there is no yaw to read, so the old one is kept. A direction of (1,
    // -1, 0) gives yaw 90 and pitch 45.
    if (flat > 0.0f)
        FPLookLeftRightAngle = std::atan2(dir.x, dir.z) * kDegrees;
    // A positive pitch looks down.
    FPLookUpAngle = ClampLowerFirst(std::atan2(-dir.y, flat) * kDegrees, range.y, range.x);
    // The angles come from the same fields OnLook adds to, so the next look input continues from
    // this view instead of jumping back.
    body->SetLocalRotation(tw::Quaternion::AngleAxis(FPLookLeftRightAngle, tw::Vector3::Up()));
    if (pitchNode != nullptr)
        pitchNode->SetLocalRotation(tw::Quaternion::AngleAxis(FPLookUpAngle, tw::Vector3::Right()));
}

void CharacterPlayer::OnCameraShock(Shock* rShock, bool bValidInShip) {
    if (rShock == nullptr)
        return;
    if (bValidInShip && !mInShip)
        return;
    // Playing a copy leaves the caller's shake untouched. A new shake replaces one still running
    // and starts its clock again.
    CameraShock = std::make_shared<Shock>(*rShock);
    CameraShockStarTime = tw::Time::GameTime();
}

}  // namespace Game::Tidewend

/*
 * Moves the ship in two separate layers. Update sends the sailing step, made of oar and wind,
 * through the character controller and pulls the ship back to height 0, while the building root
 * alone follows the waves in height and tilt. The bounds of the building pieces shape both the
 * controller and the tilt. Start and OnDestroy register the ship with the world and tie
 * RefreshController to building changes.
 */
#include "game/world/ShipControl.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/WaterSurface.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IBuildingModel.h"
#include "game/hub/IGuide.h"
#include "game/objects/WaterExtension.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

// Below this the wave plane under the bounds has no direction.
constexpr float kMinPlaneNormal = 1e-6f;
constexpr float kRideDepth = 0.1f;

// A missing guide counts as an unfinished tutorial, which keeps the ship held in Movment.
bool TutorialCompleted() {
    const IGuide* guide = IGuide::Get();
    return guide != nullptr && guide->IsAllCompleted();
}

// Without a building model both corners are zero: the controller shrinks to nothing and UpdateTilt
// finds no plane.
void BuildingBounds(tw::Vector3& rMin, tw::Vector3& rMax) {
    rMin = rMax = tw::Vector3::Zero();
    if (const IBuildingModel* building = IBuildingModel::Get()) {
        rMin = building->BuildingMin();
        rMax = building->BuildingMax();
    }
}

}  // namespace

void ShipControl::DoMoveDirection(const tw::Vector3& rDirection, float fKeepTime) {
    MoveDirection = rDirection;
    // Time left from an earlier stroke is kept. At time 10, a push lasting until 12 plus 3 more
    // ends at 15; one that ran out at 7 ends at 13. The new direction replaces the old one for all
    // of that time.
    MoveDirectionTime = std::max(tw::Time::GameTime(), MoveDirectionTime) + fKeepTime;
}

float ShipControl::UseOarShipMoveSpeed() const {
    const GameSetting* setting = GameSetting::Instance();
    return setting != nullptr ? setting->PlayerUseOarShipMoveSpeed : 0.0f;
}

tw::Vector3 ShipControl::ShipMovment() const {
    if (MoveDirection == tw::Vector3::Zero() || tw::Time::GameTime() > MoveDirectionTime)
        return tw::Vector3::Zero();
    // Only the heading of MoveDirection counts, since normalizing drops its length; a zero
    // direction has to be turned away before this point.
    return MoveDirection.Normalized() * UseOarShipMoveSpeed() * tw::Time::DeltaTime();
}

tw::Vector3 ShipControl::Movment() const {
    const MWorld* world = MWorld::Instance();
    if (SharkDrop || world == nullptr || !world->ShipCanMove() || world->PlayerInIsland() ||
        !TutorialCompleted())
        return tw::Vector3::Zero();
    const GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return tw::Vector3::Zero();
    const float rate = world->PlayerInShip() ? setting->PlayerInShipMoveSpeedRate
                                             : setting->PlayerOutShipMoveSpeedRate;
    // The oar step already contains the frame time, so WindMovment has to be a step for this frame
    // too, not a speed.
    return (ShipMovment() + world->WindMovment()) * rate;
}

tw::Vector3 ShipControl::PresecondMovment() const {
    // PrevPosition is taken at the start of Update, before the controller moves, so the difference
    // covers that move until the next Update begins.
    return GetTransform()->GetPosition() - PrevPosition;
}

void ShipControl::RefreshController() {
    tw::CharacterController* controller = mController.Get();
    if (controller == nullptr)
        return;
    tw::Vector3 min;
    tw::Vector3 max;
    BuildingBounds(min, max);
    const tw::Vector3 half = (max - min) * 0.5f;
    controller->SetCenter(min + half);
    // Half the full diagonal, height included, so the radius reaches every corner. Bounds from (0,
    // 0, 0) to (6, 2, 4) give the centre (3, 1, 2), a radius of about 3.74 and a height of 2.
    controller->SetRadius(half.Magnitude());
    controller->SetHeight(max.y - min.y);
}

void ShipControl::Start() {
    mController = tw::Ref<tw::CharacterController>(GetComponent<tw::CharacterController>());
    if (GameEvent* events = GameEvent::Instance()) {
        events->OnBuildingChanged +=
            Skerrow::Delegate<void()>(this, &ShipControl::RefreshController);
        mListening = true;
    }
    // The world puts the ship at its saved place.
    if (MWorld* world = MWorld::Instance())
        world->OnSpawnShip(this);
    // Taken after the world has placed the ship; otherwise the jump to the saved place would show
    // up as movement in PresecondMovment.
    PrevPosition = GetTransform()->GetPosition();
}

void ShipControl::OnDestroy() {
    if (GameEvent* events = GameEvent::GInstance.Get(); events != nullptr && mListening)
        events->OnBuildingChanged -=
            Skerrow::Delegate<void()>(this, &ShipControl::RefreshController);
    mListening = false;
    if (MWorld* world = MWorld::GInstance.Get())
        world->OnSpawnShip(nullptr);
}

void ShipControl::Update() {
    tw::Transform* self = GetTransform();
    PrevPosition = self->GetPosition();
    tw::Vector3 move = Movment();
    // Cancels any height the ship has picked up: at y 0.3 the step gets -0.3. This also runs while
    // sailing is held, because Movment then returns zero rather than ending the update.
    if (PrevPosition.y != 0.0f)
        move.y -= PrevPosition.y;

    tw::Transform* root = BuildingRoot.Get();
    const tw::WaterSurface* water = Water.Get();
    if (root != nullptr && water != nullptr) {
        const tw::Vector3 at = root->GetPosition();
        root->SetPosition(
            at + WaterExtension::GetAlgenMovment(water, at, WaterAlgenSpeed, kRideDepth, true));
        UpdateTilt(*root, *water);
    }
    if (tw::CharacterController* controller = mController.Get())
        controller->Move(move);
}

void ShipControl::UpdateTilt(tw::Transform& rRoot, const tw::WaterSurface& rWater) {
    tw::Vector3 min;
    tw::Vector3 max;
    BuildingBounds(min, max);
    const tw::Vector3 r = rRoot.GetPosition();
    // A's x lies half the width from the root, not at the bounds' centre.
    const tw::Vector3 a = WaterExtension::GetAlgentPosition(
        &rWater, {r.x + (max.x - min.x) * 0.5f, 0.0f, r.z + max.z}, true);
    const tw::Vector3 b =
        WaterExtension::GetAlgentPosition(&rWater, {r.x + min.x, 0.0f, r.z + min.z}, true);
    const tw::Vector3 c =
        WaterExtension::GetAlgentPosition(&rWater, {r.x + min.x, 0.0f, r.z + max.z}, true);
    // The order of the factors makes the normal point up. On flat water with centred bounds 4 wide
    // and 6 deep, b - a is (-4, 0, -6) and c - a is (-4, 0, 0), which gives (0, 24, 0); swapping
    // them would turn the root upside down.
    const tw::Vector3 normal = tw::Vector3::Cross(b - a, c - a);
    // Bounds without width or depth span no plane: the root keeps its rotation.
    if (!(normal.Magnitude() > kMinPlaneNormal))
        return;
    const tw::Quaternion target = tw::Quaternion::FromToRotation(tw::Vector3::Up(), normal);
    // The root closes a share of the remaining angle each frame, 2% at a frame time of 0.02 and
    // speed 1. The clamp stops a long frame from overshooting the target.
    const float t = std::clamp(tw::Time::DeltaTime() * WaterAlgenRotationSpeed, 0.0f, 1.0f);
    rRoot.SetLocalRotation(tw::Quaternion::Nlerp(rRoot.GetLocalRotation(), target, t));
}

}  // namespace Game::Tidewend

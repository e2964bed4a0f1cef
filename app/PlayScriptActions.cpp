/*
 * Gives play scripts named actions that turn the player towards the nearest target of a kind: a
 * floating object, a building spot or a dropped item. Register binds each name to a lambda that
 * gets the player, asks the matching Nearest method for a point and passes it to LookAt. When
 * there is no player or no target, the lambda logs a warning and leaves the view alone. The
 * searches share one pattern: measure from the player's position, keep the closest, and return
 * whether one was found.
 */
#include "app/PlayScriptActions.h"

#include <limits>

#include "engine/app/ScriptActions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildingTrack.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/characters/CharacterPlayer.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

namespace {

// Below the object's origin, so that a throw lands on it rather than over it.
constexpr float kAimLower = 0.5f;

}  // namespace

// Looks through the objects of the grid's chunks rather than the whole scene, so it needs the
// world controller as well as the player. rPoint is written only when the result is true.
bool PlayScriptActions::NearestFloating(tw::Vector3& rPoint) {
    const MWorld* world = MWorld::GInstance.Get();
    const CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
    const WorldControl* control = world != nullptr ? world->CWorld.Get() : nullptr;
    if (player == nullptr || control == nullptr)
        return false;
    const tw::Vector3 from = player->GetTransform()->GetPosition();
    // Starts at the largest float, so the first object at an ordinary distance becomes the best so
    // far.
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& [index, ref] : control->Grid.Chunks()) {
        const WorldChunkPrefab* chunk = ref.Get();
        if (chunk == nullptr)
            continue;
        for (const auto& child : chunk->ObjectList()) {
            // The cast gives null both for an empty reference and for an object of another class,
            // so one check covers both.
            const auto* object = dynamic_cast<const FloatingPrefab*>(child.Get());
            if (object == nullptr)
                continue;
            const tw::Vector3 at = object->GetTransform()->GetPosition();
            // Squared lengths keep the same order as real ones and need no root: objects 3 and 4
            // units away compare as 9 and 16. With the strict test below, the first of two equally
            // near objects stays.
            const float distance = (at - from).SqrMagnitude();
            if (distance < best) {
                best = distance;
                // Lowered only after the distance is measured, so the offset does not affect which
                // object wins. An object at height 0.2 is aimed at -0.3.
                rPoint = at - tw::Vector3(0.0f, kAimLower, 0.0f);
                found = true;
            }
        }
    }
    return found;
}

// Picks among the building manager's tracks. Needs both the player and the manager, and leaves
// rPoint untouched when it returns false.
bool PlayScriptActions::NearestBuildSpot(tw::Vector3& rPoint) {
    const MWorld* world = MWorld::GInstance.Get();
    const CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
    const MBuilding* building = MBuilding::GInstance.Get();
    const GameBuildingManager* manager =
        building != nullptr ? building->BuildingManager.Get() : nullptr;
    if (player == nullptr || manager == nullptr)
        return false;
    const tw::Vector3 from = player->GetTransform()->GetPosition();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const BuildingTrack* track : manager->BuildingTrackList) {
        const tw::BoxCollider* box = track != nullptr ? track->GetBoxCollider() : nullptr;
        // Skips tracks without a box and those switched off, whether on the object itself or
        // through a parent.
        if (box == nullptr || !track->GetGameObject()->ActiveInHierarchy())
            continue;
        // The middle of the box's bounds, which can lie away from the track's own origin; it is
        // both measured and aimed at.
        const tw::Vector3 at = box->GetBounds().center;
        const float distance = (at - from).SqrMagnitude();
        if (distance < best) {
            best = distance;
            rPoint = at;
            found = true;
        }
    }
    return found;
}

// Searches the whole scene by type, so unlike the other two it needs only the player. The point is
// the item's origin, with no lowering.
bool PlayScriptActions::NearestDropped(tw::Vector3& rPoint) {
    const MWorld* world = MWorld::GInstance.Get();
    const CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
    if (player == nullptr)
        return false;
    const tw::Vector3 from = player->GetTransform()->GetPosition();
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const ItemPrefab* drop : tw::SceneManager::FindObjectsOfType<ItemPrefab>()) {
        const tw::Vector3 at = drop->GetTransform()->GetPosition();
        const float distance = (at - from).SqrMagnitude();
        if (distance < best) {
            best = distance;
            rPoint = at;
            found = true;
        }
    }
    return found;
}

void PlayScriptActions::Register() {
    tw::ScriptActions::Register(kAimFloating, [] {
        MWorld* world = MWorld::GInstance.Get();
        CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
        tw::Vector3 point;
        // The player is checked first because LookAt below needs it; point is read only after the
        // search returned true and so has filled it.
        if (player == nullptr || !NearestFloating(point)) {
            tw::Log::Warning(
                "Script action aim-floating: no player or no floating object to aim at");
            return;
        }
        player->LookAt(point);
    });
    // Same steps as above with the building spots; the target is sought anew at each run, so the
    // action follows the player's current position.
    tw::ScriptActions::Register(kAimBuildSpot, [] {
        MWorld* world = MWorld::GInstance.Get();
        CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
        tw::Vector3 point;
        if (player == nullptr || !NearestBuildSpot(point)) {
            tw::Log::Warning(
                "Script action aim-build-spot: no player or no spot offered to build on");
            return;
        }
        player->LookAt(point);
    });
    tw::ScriptActions::Register(kAimDropped, [] {
        MWorld* world = MWorld::GInstance.Get();
        CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
        tw::Vector3 point;
        if (player == nullptr || !NearestDropped(point)) {
            tw::Log::Warning("Script action aim-dropped: no player or no item lying to aim at");
            return;
        }
        player->LookAt(point);
    });
}

}  // namespace Game::Tidewend

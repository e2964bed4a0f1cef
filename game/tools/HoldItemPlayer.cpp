/*
 * Static helpers through which held tools reach the world, the player and the character, with
 * wrappers for experience, sound and picking that tolerate null. Nothing is cached: each call
 * looks the singletons up again, so callers should test every result.
 */
#include "game/tools/HoldItemPlayer.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/DataItemTool.h"
#include "game/inventory/ItemSlot.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/player/MPlayer.h"
#include "game/sound/IAudio.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

MWorld* HoldItemPlayer::World() {
    return MWorld::GInstance.Get();
}

MPlayer* HoldItemPlayer::Player() {
    return MPlayer::GInstance.Get();
}

CharacterPlayer* HoldItemPlayer::Character() {
    MWorld* world = World();
    return world != nullptr ? world->CPlayer.Get() : nullptr;
}

// A missing world counts as being aboard, so callers get true here where the other lookups give
// null.
bool HoldItemPlayer::InShip() {
    MWorld* world = World();
    return world == nullptr || world->PlayerInShip();
}

DataItemTool* HoldItemPlayer::ToolFromSlot(ItemSlot* rSlot, const std::string& rClassName) {
    // An absent slot returns quietly; only an item without a tool row is logged.
    if (rSlot == nullptr)
        return nullptr;
    DataItemTool* tool = rSlot->Tool();
    if (tool == nullptr)
        tw::Log::Error(tw::Format(
            "Item({0}) 使用【{1}】类型行为处理，但道具不是工具类型。【GameData.xlxs/ToolTable】",
            rSlot->ItemId, rClassName));
    return tool;
}

tw::Transform* HoldItemPlayer::AttachPoint(CharacterPlayer& rPlayer, const DataItemTool& rTool) {
    tw::Transform* root = rPlayer.GetTransform();
    // An empty bone name means the root itself. A path that fails stays null instead of falling
    // back to the root, so the caller can report it.
    if (rTool.AttachBone.empty())
        return root;
    return root->Find(rTool.AttachBone);
}

void HoldItemPlayer::AddExp(int32_t nExp) {
    if (MPlayer* player = Player())
        player->AddExp(nExp);
}

void HoldItemPlayer::Play(IAudio* rAudio) {
    if (rAudio != nullptr)
        rAudio->Play();
}

void HoldItemPlayer::PlayAt(IAudio* rAudio, const tw::Vector3& rPosition) {
    if (rAudio != nullptr)
        rAudio->PlayAtPoint(rPosition);
}

IslandObjectPrefab* HoldItemPlayer::Pick(DataItemTool& rTool, const tw::Ray& rRay) {
    tw::RaycastHit hit;
    if (!tw::Physics::Raycast(rRay.origin, rRay.direction, hit, 4.0f, rTool.GetHitLayerMask()))
        return nullptr;
    if (hit.collider == nullptr)
        return nullptr;
    // Climbing from the collider's object lets a collider on a child part find its island object.
    return hit.collider->GetGameObject()->GetComponentInParent<IslandObjectPrefab>();
}

}  // namespace Game::Tidewend

/*
 * Gathers the live player into one JSON object for the state dump. Register hands Collect to
 * StateDump under the section name, and Collect reads two separate modules: the world module for
 * place, gravity, health and water, and the player module for the pack. A missing player ends the
 * work with a null value, while a missing sea or player module only leaves out the keys that
 * depend on it.
 */
#include "app/PlayerState.h"

#include <map>
#include <string>

#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterPlayer.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/objects/WaterExtension.h"
#include "game/player/MPlayer.h"
#include "game/player/TaskStatData.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

tw::JsonValue PlayerState::Collect() {
    // The module as it is: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    // A missing world and a world without a registered player both end as a null pointer, so the
    // one check below covers both and world can be used freely after it.
    CharacterPlayer* player = world != nullptr ? world->CPlayer.Get() : nullptr;
    if (player == nullptr)
        return {};
    const tw::Vector3 position = player->GetTransform()->GetPosition();
    tw::JsonValue state = tw::JsonValue::MakeObject();
    state.Add("position", tw::StateDump::VectorValue(position));
    state.Add("InShip", tw::JsonValue::MakeBool(player->InShip()));
    state.Add("InWater", tw::JsonValue::MakeBool(player->InWater()));
    const IslandPrefab* island = player->InIsland();
    state.Add("InIsland", island != nullptr
                              ? tw::JsonValue::MakeString(island->GetGameObject()->GetName())
                              : tw::JsonValue());
    state.Add("Gravity", tw::JsonValue::MakeFloat(player->Gravity));
    state.Add("StartGravity", tw::JsonValue::MakeFloat(player->StartGravity()));
    const DestructiblePlayerComponent* destructible = world->CPlayerDestructible.Get();
    // The key stays with a null value when there is no destructible, unlike the water keys, which
    // are left out without a sea.
    state.Add("health", destructible != nullptr ? tw::JsonValue::MakeInt(destructible->GetHealth())
                                                : tw::JsonValue());
    if (const tw::WaterSurface* water = player->Water.Get()) {
        const tw::Vector3 surface = WaterExtension::GetAlgentPosition(water, position, false);
        state.Add("waterLevel", tw::JsonValue::MakeFloat(surface.y));
        // Where the authored gravity and the wave drift balance.
        const float rest =
            player->WaterAlgenSpeed > 0.0f
                ? player->WaterAlgenHightOffset + player->StartGravity() / player->WaterAlgenSpeed
                : 0.0f;
        // With an offset of 0.5, a StartGravity of 10 and a WaterAlgenSpeed of 5 the depth is 0.5
        // + 10 / 5 = 2.5. A speed of zero or less skips the division and gives 0.
        state.Add("swimDepth", tw::JsonValue::MakeFloat(rest));
    }
    // What the pack holds, by item id; and the floating objects' items taken, by item id.
    if (const MPlayer* module = MPlayer::GInstance.Get()) {
        // One item can fill several slots across both lists, so counts are summed per id: 3 of id
        // 7 in a quick slot and 5 in a pocket slot give 8. The map also hands the ids to both
        // loops below in ascending order.
        std::map<int32_t, int64_t> counts;
        for (const ItemSlotList* list : {&module->QuickSlotList, &module->PocketSlotList}) {
            for (const auto& slot : *list) {
                if (slot && !slot->IsEmpty())
                    counts[slot->ItemId] += slot->Count;
            }
        }
        tw::JsonValue items = tw::JsonValue::MakeObject();
        for (const auto& [id, count] : counts)
            items.Add(std::to_string(id), tw::JsonValue::MakeInt(count));
        state.Add("items", std::move(items));
        tw::JsonValue floating = tw::JsonValue::MakeObject();
        if (module->TaskStatData) {
            for (const auto& [id, count] : counts)
                if (const int32_t taken = module->TaskStatData->GetFloatingNum(id); taken > 0)
                    floating.Add(std::to_string(id), tw::JsonValue::MakeInt(taken));
        }
        state.Add("floatingRecv", std::move(floating));
    }
    return state;
}

void PlayerState::Register() {
    tw::StateDump::Register(kSection, &PlayerState::Collect);
}

}  // namespace Game::Tidewend

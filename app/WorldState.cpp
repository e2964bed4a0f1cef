/*
 * Reports the world module's members for the state dump. Collect copies the module's own values
 * first, then adds the island data only if a world controller is registered, with IslandState
 * building the nested object for the current island.
 */
#include "app/WorldState.h"

#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/MonsterGeneratorBase.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

tw::JsonValue WorldState::Collect() {
    // The module as it is: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    if (world == nullptr)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
    // This is the position stored in the module, not one read from the ship's transform, so it can
    // be given without a registered ship.
    state.Add("ShipPosition", tw::StateDump::VectorValue(world->ShipPosition));
    state.Add("ShipStop", tw::JsonValue::MakeBool(world->ShipStop));
    state.Add("WindDirection", tw::StateDump::VectorValue(world->WindDirection));
    state.Add("WindSpeed", tw::JsonValue::MakeFloat(world->WindSpeed));
    state.Add("DayTime", tw::JsonValue::MakeFloat(world->DayTime));
    state.Add("IslandNum", tw::JsonValue::MakeInt(world->IslandNum));
    state.Add("LastSpawnIslandName", tw::JsonValue::MakeString(world->LastSpawnIslandName));
    state.Add("LastSpawnIslandNum", tw::JsonValue::MakeInt(world->LastSpawnIslandNum));
    state.Add("PauseNum", tw::JsonValue::MakeInt(world->PauseNum()));
    state.Add("PlayerPickedCount", tw::JsonValue::MakeInt(world->PlayerPickedCount()));
    state.Add("HasShip", tw::JsonValue::MakeBool(world->CShip.Get() != nullptr));
    state.Add("HasWorldControl", tw::JsonValue::MakeBool(world->CWorld.Get() != nullptr));
    // Without a controller both keys are missing. With a controller but no current island, the
    // "Island" key is present and null, so a reader can tell the two cases apart.
    if (const WorldControl* control = world->CWorld.Get()) {
        state.Add("NextSpawnIslandTime", tw::JsonValue::MakeFloat(control->NextSpawnIslandTime()));
        state.Add("Island", IslandState(control->CurrentIslandPrefab()));
    }
    return state;
}

tw::JsonValue WorldState::IslandState(const IslandPrefab* rIsland) {
    if (rIsland == nullptr)
        return {};
    tw::JsonValue island = tw::JsonValue::MakeObject();
    // The setting may be null, so its name is read only after a check; the island's other values
    // do not depend on it.
    const IslandGeneratorSetting* setting = rIsland->Setting.Get();
    island.Add("Type", tw::JsonValue::MakeString(setting != nullptr ? setting->GetName() : ""));
    island.Add("Position", tw::StateDump::VectorValue(rIsland->GetTransform()->GetPosition()));
    island.Add("Size", tw::JsonValue::MakeFloat(rIsland->Size()));
    // Sums over all the spawners found under the island's object: three with 2, 0 and 3 live
    // monsters give 5, and an island without spawners gives 0.
    int64_t monsters = 0;
    for (const MonsterGeneratorBase* spawner :
         rIsland->GetGameObject()->GetComponentsInChildren<MonsterGeneratorBase>())
        monsters += static_cast<int64_t>(spawner->LiveMonsterCount());
    island.Add("LiveMonsters", tw::JsonValue::MakeInt(monsters));
    return island;
}

void WorldState::Register() {
    tw::StateDump::Register(kSection, &WorldState::Collect);
}

}  // namespace Game::Tidewend

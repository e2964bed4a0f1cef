#include "app/WorldState.h"

#include "engine/app/StateDump.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

tw::JsonValue WorldState::Collect() {
    // The module as it is: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    if (world == nullptr)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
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
    return state;
}

void WorldState::Register() {
    tw::StateDump::Register(kSection, &WorldState::Collect);
}

}  // namespace Game::Tidewend

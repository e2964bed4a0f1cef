/*
 * Reports the registered ship for the state dump. The world module supplies the ship and its stop
 * flag, while the piece count comes from the building module, which may be absent without losing
 * the section.
 */
#include "app/ShipState.h"

#include "engine/app/StateDump.h"
#include "engine/core/Transform.h"
#include "game/building/MBuilding.h"
#include "game/world/MWorld.h"
#include "game/world/ShipControl.h"

namespace Game::Tidewend {

tw::JsonValue ShipState::Collect() {
    // The modules as they are: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    const ShipControl* ship = world != nullptr ? world->CShip.Get() : nullptr;
    if (ship == nullptr)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
    state.Add("position", tw::StateDump::VectorValue(ship->GetTransform()->GetPosition()));
    state.Add("ShipStop", tw::JsonValue::MakeBool(world->ShipStop));
    // The key is left out when the ship has no building root.
    if (const tw::Transform* root = ship->BuildingRoot.Get())
        state.Add("buildingRoot", tw::StateDump::VectorValue(root->GetPosition()));
    int pieces = 0;
    if (const MBuilding* building = MBuilding::GInstance.Get()) {
        // Only entries with a live BuildingObject count: of five entries, one null and one without
        // its object, the result is 3.
        for (const auto& piece : building->BuildingStateList)
            pieces += piece && piece->BuildingObject ? 1 : 0;
    }
    state.Add("pieces", tw::JsonValue::MakeInt(pieces));
    return state;
}

void ShipState::Register() {
    tw::StateDump::Register(kSection, &ShipState::Collect);
}

}  // namespace Game::Tidewend

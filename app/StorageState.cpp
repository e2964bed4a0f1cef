/*
 * Picks the storage pieces out of the building module's saved list and reports their slots,
 * leaving the slot format to PackState. With a module but no storage piece the section still
 * appears, holding an empty array.
 */
#include "app/StorageState.h"

#include "app/PackState.h"
#include "engine/app/StateDump.h"
#include "game/building/MBuilding.h"

namespace Game::Tidewend {

tw::JsonValue StorageState::Collect() {
    // The module as it is: a dump never makes one.
    const MBuilding* building = MBuilding::GInstance.Get();
    if (building == nullptr)
        return {};
    tw::JsonValue rows = tw::JsonValue::MakeArray();
    const auto& states = building->BuildingStateList;
    for (size_t i = 0; i < states.size(); ++i) {
        const MBuildingState* state = states[i].get();
        if (state == nullptr || state->BuildingItemId != MBuilding::kStorageBuildingItemId)
            continue;
        tw::JsonValue row = tw::JsonValue::MakeObject();
        // The index runs over the whole list, skipped entries included, so a storage piece behind
        // two other entries gets 2 even if it is the first row.
        row.Add("piece", tw::JsonValue::MakeInt(static_cast<int64_t>(i)));
        row.Add("item", tw::JsonValue::MakeInt(state->BuildingItemId));
        row.Add("slots", PackState::SlotListValue(state->SlotList));
        rows.Push(std::move(row));
    }
    tw::JsonValue section = tw::JsonValue::MakeObject();
    section.Add("pieces", std::move(rows));
    return section;
}

void StorageState::Register() {
    tw::StateDump::Register(kSection, &StorageState::Collect);
}

}  // namespace Game::Tidewend
